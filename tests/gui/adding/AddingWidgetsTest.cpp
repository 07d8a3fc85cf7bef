/*
 * Checks the widgets the adding dialogs rely on, without running any adding: a path label that
 * shortens only what it shows, a guard that holds back the list's repaints, and a progress text
 * that limits its own. For the latter two the event loop has to turn before the result is checked.
 */
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"
#include "imagelist/ui/ListRepaintSuspender.h"
#include "imagelist/ui/PathEllipsisLabel.h"
#include "imagelist/ui/ProgressText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

// Where the cut falls depends on the font, so only the two ends, the ellipsis (U+2026) and the
// untouched full text are checked.
TEST(PathEllipsisLabel, KeepsBothEndsOfALongPath)
{
    PathEllipsisLabel label;
    const QString path = "/home/someone/Pictures/holidays/2023/summer/beach/sunset-over-sea.jpg";
    label.setText(path);
    label.resize(2000, label.sizeHint().height());
    EXPECT_EQ(label.shownText(), path);
    label.resize(150, label.sizeHint().height());
    const QString shown = label.shownText();
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith("/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".jpg")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(label.text(), path);
}

TEST(ListRepaintSuspender, RowsAddedMeanwhileAreShownAfterwards)
{
    ImageListModel model;
    ImageListView view(&model);
    view.resize(400, 300);
    view.show();
    {
        // Updates come back when this guard leaves its scope. Events run after each row meanwhile,
        // so the view handles the insertions while it may not paint.
        const ListRepaintSuspender suspended(&view);
        EXPECT_FALSE(view.updatesEnabled());
        for (int i = 0; i < 50; ++i) {
            ImageEntry e;
            e.FileName = QString("/p/%1.jpg").arg(i);
            model.tree().appendRow(nullptr, e);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(view.updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.indexAt(QPoint(4, 4)).row(), 0);
    view.scrollToBottom();
    EXPECT_EQ(view.indexAt(QPoint(4, view.viewport()->height() - 4)).row(), 49);
}

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    QString lastPainted;

protected:
    // Sees the event before the widget paints, and returns false so that the painting still
    // happens. The cast holds only while the filter is installed on a ProgressText alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastPainted = static_cast<ProgressText*>(watched)->shownText();
        }
        return false;
    }
};

} // namespace

TEST(ProgressText, RepaintsAtMostOnceAFrameAndPaintsTheLastText)
{
    ProgressText text;
    text.resize(200, 20);
    text.show();
    PaintCounter counter;
    text.installEventFilter(&counter);
    QCoreApplication::processEvents();
    // Paints caused by showing the widget do not count.
    counter.paints = 0;

    QElapsedTimer clock;
    clock.start();
    int changes = 0;
    while (clock.elapsed() < 100) {
        text.setText(QString("%1/100000 File(s)").arg(changes++));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(text.text(), QString("%1/100000 File(s)").arg(changes - 1));
    EXPECT_GT(changes, 50);
    EXPECT_GE(counter.paints, 2);
    // One paint per frame in the 100 ms, plus two to spare for the edges of the period. The lower
    // bound rules out a text that waits until the changes stop.
    EXPECT_LE(counter.paints, 100 / ProgressText::kFrameMs + 2);
    // The last change may still be waiting for its frame when the loop ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.lastPainted == text.text(); }, 1000));
}
