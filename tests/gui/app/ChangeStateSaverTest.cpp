#include "app/ChangeStateSaver.h"
#include "common/ZintaraError.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The state the program is in, and what each write put on disk.
struct Disk
{
    ChangeState now;
    std::vector<ChangeState> writes;
    std::vector<qint64> writtenAt;
    bool full = false;
    QElapsedTimer clock;

    Disk() { clock.start(); }
    std::function<ChangeState()> read()
    {
        return [this] { return now; };
    }
    std::function<void()> save()
    {
        return [this] {
            if (full)
                throw ZintaraError("Unable to write to config.ini");
            writes.push_back(now);
            writtenAt.push_back(clock.elapsed());
        };
    }
};

constexpr auto kSpacing = 300ms;

} // namespace

// Each change is on disk soon after it is made, never more than one write
// in a spacing, the last of a burst written when its time comes.
TEST(ChangeStateSaver, WritesEachChangeAtMostOncePerSpacing)
{
    Disk disk;
    ChangeStateSaver saver(disk.read(), disk.save(), kSpacing);

    // As read at the start: nothing to write.
    saver.changed();
    EXPECT_TRUE(disk.writes.empty());

    disk.now.position = 1;
    saver.changed();
    ASSERT_EQ(disk.writes.size(), 1u) << "the first change waits";
    EXPECT_EQ(disk.writes.back().position, 1);

    // A burst: positions 2, 3, then the automatic change started.
    disk.now.position = 2;
    saver.changed();
    disk.now.position = 3;
    saver.changed();
    disk.now.autoChangeRunning = true;
    saver.changed();
    EXPECT_EQ(disk.writes.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return disk.writes.size() == 2; }, 2000));
    ASSERT_EQ(disk.writes.size(), 2u);
    EXPECT_EQ(disk.writes.back(), (ChangeState{3, true}));
    EXPECT_GE(disk.writtenAt[1] - disk.writtenAt[0], kSpacing.count() - 5);

    // Back to what is on disk before its time: nothing more is written.
    disk.now.position = 4;
    saver.changed();
    disk.now.position = 3;
    QTest::qWait(int(kSpacing.count()) * 2);
    EXPECT_EQ(disk.writes.size(), 2u);

    // Long after the last write, a change is written at once again.
    disk.now.position = 5;
    saver.changed();
    ASSERT_EQ(disk.writes.size(), 3u);
    EXPECT_EQ(disk.writes.back().position, 5);
}

// A full disk is not tried again at once, nor at every tick: only a change
// tries again, no sooner than the spacing.
TEST(ChangeStateSaver, AFailedWriteWaitsForTheNextChange)
{
    Disk disk;
    int attempts = 0;
    ChangeStateSaver saver(
        disk.read(),
        [&, save = disk.save()] {
            ++attempts;
            save();
        },
        kSpacing);
    disk.full = true;
    disk.now.position = 1;
    saver.changed();
    EXPECT_EQ(attempts, 1);
    saver.changed();
    QTest::qWait(int(kSpacing.count()) * 4);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(disk.writes.empty());

    disk.full = false;
    saver.changed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return disk.writes.size() == 1; }, 2000));
    ASSERT_EQ(disk.writes.size(), 1u);
    EXPECT_EQ(disk.writes.back().position, 1);
    EXPECT_EQ(attempts, 3);
}
