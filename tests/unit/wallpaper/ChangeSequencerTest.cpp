#include "wallpaper/ChangeSequencer.h"

#include "common/ZintaraError.h"
#include "imagelist/rows/ImageTree.h"
#include "settings/TKApplicationOption.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

struct RecordingView : SequencerView
{
    QString number, countdown;
    bool running = false, timer = false;
    void showImageNumber(const QString& t) override { number = t; }
    void showCountdown(const QString& t) override { countdown = t; }
    void setAutoChangeRunning(bool r) override { running = r; }
    void setTimerActive(bool a) override { timer = a; }
};

struct Harness
{
    ImageTree rows;
    TKApplicationOption options;
    RecordingView view;
    milliseconds now{1000000};
    int nextRandom = 0;
    int lastRandomCount = -1;
    QStringList set;
    bool fail = false;
    ChangeSequencer seq{rows,
                        options,
                        view,
                        [this](const TImageEntry& e) {
                            if (fail)
                                throw ZintaraError("Can't locate plug-in : gone");
                            set << e.FileName;
                        },
                        [this] { return now; },
                        [this](int count) {
                            lastRandomCount = count;
                            return nextRandom;
                        }};

    explicit Harness(int count)
    {
        for (int i = 0; i < count; ++i) {
            TImageEntry e;
            e.FileName = QString("/p/%1.jpg").arg(i + 1);
            rows.appendRow(nullptr, e);
        }
    }
};

} // namespace

TEST(ChangeSequencer, NextAndPreviousWrapAround)
{
    struct Case
    {
        int rows, current, direction;
        const char* expectedFile;
        int expectedNum;
    } cases[] = {
        {1, 0, 0, "/p/1.jpg", 0}, {1, 0, 1, "/p/1.jpg", 0}, {1, 0, 7, "/p/1.jpg", 0},
        {5, 4, 0, "/p/1.jpg", 0}, {5, 0, 1, "/p/5.jpg", 4}, {5, 2, 0, "/p/4.jpg", 3},
        {5, 2, 1, "/p/2.jpg", 1}, {5, 9, 0, "/p/1.jpg", 0}, {5, 9, 1, "/p/5.jpg", 4},
        {5, 3, 5, "/p/4.jpg", 3},
    };
    for (const Case& c : cases) {
        Harness h(c.rows);
        h.options.currentImageNum = c.current;
        h.seq.changeImage(c.direction);
        ASSERT_EQ(h.set.size(), 1) << c.rows << "/" << c.current << "/" << c.direction;
        EXPECT_EQ(h.set[0], c.expectedFile);
        EXPECT_EQ(h.options.currentImageNum, c.expectedNum);
        EXPECT_EQ(h.view.number, QString("Current image number : %1").arg(c.expectedNum + 1));
    }
}

TEST(ChangeSequencer, OtherDirectionPastTheEndSetsNothingButStillCounts)
{
    Harness h(3);
    h.options.currentImageNum = 8;
    h.now = 5000ms;
    h.seq.changeImage(2);
    EXPECT_TRUE(h.set.isEmpty());
    EXPECT_EQ(h.seq.lastChangeTime(), 5000ms);
}

TEST(ChangeSequencer, EmptyListDoesNothing)
{
    Harness h(0);
    const milliseconds before = h.seq.lastChangeTime();
    h.now += 60s;
    h.seq.changeImage(0);
    h.seq.randomActExecute();
    h.seq.DoChangeWallpaper();
    h.seq.startACActExecute();
    EXPECT_TRUE(h.set.isEmpty());
    EXPECT_EQ(h.seq.lastChangeTime(), before);
    EXPECT_FALSE(h.seq.isRunning());
    EXPECT_FALSE(h.view.timer);
    EXPECT_FALSE(h.options.isAutoChangeStarted);
}

TEST(ChangeSequencer, DirectionSettingChoosesTheChange)
{
    Harness h(4);
    h.options.currentImageNum = 1;
    h.options.autoChangeDir = 1;
    h.seq.DoChangeWallpaper();
    EXPECT_EQ(h.set.last(), "/p/1.jpg");
    h.options.autoChangeDir = 2;
    h.nextRandom = 3;
    h.seq.DoChangeWallpaper();
    EXPECT_EQ(h.set.last(), "/p/4.jpg");
    EXPECT_EQ(h.lastRandomCount, 4);
    EXPECT_EQ(h.options.currentImageNum, 3);
    h.options.autoChangeDir = 3;
    h.seq.DoChangeWallpaper();
    EXPECT_EQ(h.set.size(), 2);
}

TEST(ChangeSequencer, RandomCountsTopLevelRowsAndWalksNestedOnes)
{
    Harness h(2);
    TImageEntry child;
    child.FileName = "/p/child.jpg";
    h.rows.appendRow(h.rows.root()->child(0), child);
    h.nextRandom = 1;
    h.seq.randomActExecute();
    EXPECT_EQ(h.lastRandomCount, 2);
    // The walk visits a row's children right after it.
    EXPECT_EQ(h.set.last(), "/p/child.jpg");
    EXPECT_EQ(h.options.currentImageNum, 0); // its index among its siblings
}

TEST(ChangeSequencer, FocusedRowBecomesTheWallpaperAndRestartsTheCountdown)
{
    Harness h(3);
    h.options.autoChangeInterval = 10 * TKApplicationOption::OneSecond;
    h.seq.startACActExecute();
    h.now += 8s;
    h.seq.setWallActExecute(h.rows.root()->child(2));
    EXPECT_EQ(h.set.last(), "/p/3.jpg");
    EXPECT_EQ(h.options.currentImageNum, 2);
    h.now += 500ms;
    h.seq.aChangeTimerTimer();
    EXPECT_EQ(h.view.countdown, "00:00:09 to change wallpaper");
    h.seq.setWallActExecute(nullptr);
    EXPECT_EQ(h.set.size(), 1);
}

TEST(ChangeSequencer, StartAndStopSwitchActionsTimerAndFlag)
{
    Harness h(2);
    h.seq.startACActExecute();
    EXPECT_TRUE(h.view.running);
    EXPECT_TRUE(h.view.timer);
    EXPECT_TRUE(h.options.isAutoChangeStarted);
    h.view.countdown = "x";
    h.seq.stopACActExecute();
    EXPECT_FALSE(h.view.running);
    EXPECT_FALSE(h.view.timer);
    EXPECT_FALSE(h.options.isAutoChangeStarted);
    EXPECT_EQ(h.view.countdown, "");
}

TEST(ChangeSequencer, CountdownTicksDownAndChangesOnTheFirstDueTick)
{
    Harness h(3);
    h.options.autoChangeInterval = 10 * TKApplicationOption::OneSecond;
    h.seq.startACActExecute();
    QStringList shown;
    for (int tick = 1; tick <= 20; ++tick) {
        h.now += 500ms;
        h.seq.aChangeTimerTimer();
        if (h.set.isEmpty())
            shown << h.view.countdown;
    }
    ASSERT_EQ(h.set.size(), 1);
    EXPECT_EQ(shown.first(), "00:00:09 to change wallpaper");
    EXPECT_EQ(shown[1], "00:00:09 to change wallpaper");
    EXPECT_EQ(shown[2], "00:00:08 to change wallpaper");
    EXPECT_EQ(shown.last(), "00:00:00 to change wallpaper");
    EXPECT_EQ(shown.size(), 19); // the twentieth tick, at 10 s, changed
    EXPECT_EQ(h.set[0], "/p/2.jpg");
    EXPECT_TRUE(h.view.timer);
    // The countdown restarts from the full interval.
    h.now += 500ms;
    h.seq.aChangeTimerTimer();
    EXPECT_EQ(h.view.countdown, "00:00:09 to change wallpaper");
}

TEST(ChangeSequencer, AfterASleepTheFirstTickChangesAndRestarts)
{
    Harness h(3);
    h.options.autoChangeInterval = 60 * TKApplicationOption::OneSecond;
    h.seq.startACActExecute();
    h.now += std::chrono::hours(5);
    h.seq.aChangeTimerTimer();
    EXPECT_EQ(h.set.size(), 1);
    EXPECT_EQ(h.seq.lastChangeTime(), h.now);
}

TEST(ChangeSequencer, AnErrorKeepsPositionAndLeavesTheTimerOff)
{
    Harness h(3);
    h.options.currentImageNum = 1;
    h.options.autoChangeInterval = 1 * TKApplicationOption::OneSecond;
    h.seq.startACActExecute();
    const milliseconds started = h.seq.lastChangeTime();
    h.fail = true;
    h.now += 2s;
    EXPECT_THROW(h.seq.aChangeTimerTimer(), ZintaraError);
    EXPECT_EQ(h.options.currentImageNum, 1);
    EXPECT_EQ(h.seq.lastChangeTime(), started);
    EXPECT_FALSE(h.view.timer);
    EXPECT_TRUE(h.view.running);
    EXPECT_TRUE(h.options.isAutoChangeStarted);
    // Stop and start resume.
    h.fail = false;
    h.seq.stopACActExecute();
    h.seq.startACActExecute();
    EXPECT_TRUE(h.view.timer);
}

TEST(ChangeSequencer, CountdownText)
{
    EXPECT_EQ(ChangeSequencer::countdownText(9999ms), "00:00:09 to change wallpaper");
    EXPECT_EQ(ChangeSequencer::countdownText(-300ms), "00:00:00 to change wallpaper");
    EXPECT_EQ(ChangeSequencer::countdownText(std::chrono::seconds(86399)),
              "23:59:59 to change wallpaper");
    EXPECT_EQ(ChangeSequencer::countdownText(std::chrono::seconds(3725)),
              "01:02:05 to change wallpaper");
}
