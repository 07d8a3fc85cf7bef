#include "imagelist/ui/QtListFileDialogs.h"

#include "TestFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Once a modal window is up, hands it to answer; a second modal window (a
// question the dialog should not have asked) is recorded and closed.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    QStringList unexpected;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        if (!m_answered.isNull()) {
            // Close both, so that the call under test comes back and fails.
            unexpected << modal->metaObject()->className();
            modal->close();
            m_answered->close();
            return;
        }
        m_answered = modal;
        // Not from inside this timer: a question that the answer brings up
        // runs its own loop, in which this timer must go on polling.
        QTimer::singleShot(0, modal, [this, modal] { m_answer(modal); });
    }

    std::function<void(QWidget*)> m_answer;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
};

} // namespace

TEST(QtListFileDialogs, FilterTextBecomesQtsForm)
{
    EXPECT_EQ(QtListFileDialogs::qtFilter("Zintara List (*.zil)|*.zil"), "Zintara List (*.zil)");
    EXPECT_EQ(QtListFileDialogs::qtFilter("Pictures|*.jpg;*.bmp|All|*"),
              "Pictures (*.jpg *.bmp);;All (*)");
}

TEST(QtListFileDialogs, SaveDialogHandsBackTheNameAsTypedWithoutItsOwnQuestion)
{
    TestDir dir;
    dir.write("taken.zil", "x");
    QtListFileDialogs dialogs(nullptr);
    for (const QString& typed : {QStringLiteral("fresh"), QStringLiteral("taken.zil")}) {
        QString filterShown;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filterShown = dialog->selectedNameFilter();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
        });
        const std::optional<QString> chosen =
            dialogs.runSaveDialog("Zintara List (*.zil)|*.zil", dir.path());
        EXPECT_EQ(chosen, dir.file(typed));
        EXPECT_EQ(filterShown, "Zintara List (*.zil)");
        EXPECT_TRUE(answerer.unexpected.isEmpty()) << answerer.unexpected.join(' ').toStdString();
    }
}

TEST(QtListFileDialogs, CancelGivesNothing)
{
    TestDir dir;
    QtListFileDialogs dialogs(nullptr);
    ModalAnswerer answerer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(dialogs.runOpenDialog("Zintara List (*.zil)|*.zil", dir.path()).has_value());
}

TEST(QtListFileDialogs, ConfirmAsksYesOrNo)
{
    QtListFileDialogs dialogs(nullptr);
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        QString text;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->button(button)->click();
        });
        EXPECT_EQ(dialogs.confirm("/x.zil already exists.\nDo you want to replace it ?"),
                  button == QMessageBox::Yes);
        EXPECT_EQ(text, "/x.zil already exists.\nDo you want to replace it ?");
    }
}

// The notice may come while the window is being built: it waits for the
// event loop, then shows its text over the window.
TEST(QtListFileDialogs, NoticeComesFromTheEventLoopOverTheWindow)
{
    QWidget window;
    QtListFileDialogs dialogs(&window);
    QString text;
    QWidget* parent = nullptr;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.notify("The image list could not be read whole");
    EXPECT_TRUE(text.isEmpty()); // not shown from inside the call
    for (int i = 0; i < 500 && text.isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(text, "The image list could not be read whole");
    EXPECT_EQ(parent, &window);
}

// Without a window (a start that changes the wallpaper and ends) a notice
// not shown yet ends with the dialogs: no box comes up in a later loop.
TEST(QtListFileDialogs, WithoutAWindowANoticeNotShownYetGoesWithTheDialogs)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            box->close();
        }
    });
    poll.start();
    {
        QtListFileDialogs dialogs(nullptr);
        dialogs.notify("The image list could not be read whole");
    }
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(shown);

    // While they last, it comes from the event loop as over a window.
    QtListFileDialogs dialogs(nullptr);
    dialogs.notify("The image list could not be read whole");
    for (int i = 0; i < 500 && !shown; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(shown);
}
