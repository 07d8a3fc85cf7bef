#include "commonui/BeepMessage.h"
#include "commonui/EndingBoxes.h"
#include "commonui/ErrorBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The boxes a logout ends: each kind the program opens, open when the end
// comes or opened after it, returns as if cancelled and leaves no window.
namespace {

// Calls endAll() once count modal windows are open; a box that does not
// close within the test's patience is closed by force and counted.
class EndWhenOpen
{
public:
    EndWhenOpen(EndingBoxes& boxes, int count)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, &boxes, count] {
            int open = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                open += w->isVisible() && w->isModal();
            if (!m_ended && open >= count) {
                m_ended = true;
                boxes.endAll();
            }
        });
        m_poll.start();
        m_patience.setSingleShot(true);
        m_patience.setInterval(5000);
        QObject::connect(&m_patience, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isModal()) {
                    ++stuck;
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->done(QDialog::Accepted);
                }
            }
        });
        m_patience.start();
    }
    bool ended() const { return m_ended; }
    int stuck = 0;

private:
    QTimer m_poll;
    QTimer m_patience;
    bool m_ended = false;
};

int openModalWindows()
{
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->isVisible() && w->isModal();
    return open;
}

struct Box
{
    const char* name;
    // Opens the box and waits in it; true when it came back as cancelled.
    std::function<bool()> run;
};

const Box kBoxes[] = {
    {"error box",
     [] {
         ErrorBox::instance().showError("Cannot load image \"x\"");
         return true;
     }},
    {"question", [] {
         return beepMessage("Replace it ?", MessageKind::Confirmation, MessageButtons::YesNo,
                            BeepSound::None) == MessageResult::No;
     }},
    {"notice", [] {
         return beepMessage("Done", MessageKind::Information, MessageButtons::Ok,
                            BeepSound::None) == MessageResult::Ok;
     }},
    {"message box with Ok alone", [] {
         QMessageBox box(QMessageBox::Information, "Zintara", "Zintara already running",
                         QMessageBox::Ok);
         return box.exec() != QMessageBox::Ok;
     }},
    {"dialog", [] {
         QDialog dialog;
         return dialog.exec() == QDialog::Rejected;
     }},
    {"file dialog", [] {
         return QFileDialog::getOpenFileName(nullptr, {}, {}, {}, nullptr,
                                             QFileDialog::DontUseNativeDialog)
             .isEmpty();
     }},
    {"colour dialog", [] {
         return !QColorDialog::getColor(Qt::red, nullptr, {}, QColorDialog::DontUseNativeDialog)
                     .isValid();
     }},
};

} // namespace

TEST(EndingBoxes, EachKindOfBoxOpenWhenTheEndComesCloses)
{
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.name);
        EndingBoxes boxes;
        EndWhenOpen end(boxes, 1);
        const bool cancelled = box.run();
        EXPECT_TRUE(end.ended()) << "the box never showed";
        EXPECT_EQ(end.stuck, 0);
        // The error box and the notice have one answer only.
        EXPECT_TRUE(cancelled);
        QApplication::processEvents();
        EXPECT_EQ(openModalWindows(), 0);
    }
}

// The code a box returns to goes on, and may open the next box: that one
// closes too, and a box inside a dialog ends with the dialog.
TEST(EndingBoxes, BoxesOpenedAfterTheEndOrInsideAnotherClose)
{
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.name);
        {
            SCOPED_TRACE("after the end");
            EndingBoxes boxes;
            boxes.endAll();
            EndWhenOpen patience(boxes, 1000);
            EXPECT_TRUE(box.run());
            EXPECT_EQ(patience.stuck, 0);
        }
        {
            SCOPED_TRACE("inside a dialog");
            EndingBoxes boxes;
            EndWhenOpen end(boxes, 2);
            QDialog outer;
            bool innerCancelled = false;
            QTimer::singleShot(0, &outer, [&] { innerCancelled = box.run(); });
            EXPECT_EQ(outer.exec(), QDialog::Rejected);
            EXPECT_TRUE(end.ended());
            EXPECT_EQ(end.stuck, 0);
            EXPECT_TRUE(innerCancelled);
        }
        QApplication::processEvents();
        EXPECT_EQ(openModalWindows(), 0);
    }
}

// Until the end comes, a box waits for its answer as ever.
TEST(EndingBoxes, WithoutAnEndABoxWaitsForItsAnswer)
{
    EndingBoxes boxes;
    QMessageBox box(QMessageBox::Question, "Zintara", "Replace it ?",
                    QMessageBox::Yes | QMessageBox::No);
    QTimer answer;
    answer.setInterval(200);
    int looks = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (++looks == 3)
            box.done(QMessageBox::Yes);
    });
    answer.start();
    EXPECT_EQ(box.exec(), QMessageBox::Yes);
    EXPECT_EQ(looks, 3);
    EXPECT_FALSE(EndingBoxes::ending());
}
