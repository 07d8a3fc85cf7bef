#include "app/AfterChange.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// What the program was started with, and what the state file held then.
struct Launched
{
    QString program;
    QStringList arguments;
    QByteArray stateThen;
    bool operator==(const Launched&) const = default;
};

struct Recorder
{
    QString statePath;
    std::vector<Launched> launched = {};
    QStringList told = {};

    AfterChange afterChange()
    {
        return AfterChange(
            statePath, [this](const QString& text) { told << text; },
            [this](const QString& program, const QStringList& arguments, QString&) {
                launched.push_back({program, arguments, TestDir::read(statePath)});
                return true;
            });
    }
};

const std::vector<ShownPicture> kTwoMonitors = {{"DP-1", "/data/wallpaperZZX.bmp", "/pics/a.jpg"},
                                                {"HDMI-1", "/data/wallpaperZZX.bmp", "/pics/b.jpg"}};

} // namespace

// The program of each monitor starts once the state file names the change,
// so that it may read the file.
TEST(AfterChange, TheStateFileIsWrittenBeforeTheProgramStartsForEachMonitor)
{
    TestDir home;
    Recorder r{home.path() + "/state/zintara/current"};
    AfterChange after = r.afterChange();
    after.changed(kTwoMonitors, "hook %m %o");
    const QByteArray state = "DP-1\t/pics/a.jpg\nHDMI-1\t/pics/b.jpg\n";
    EXPECT_EQ(TestDir::read(r.statePath), state);
    EXPECT_EQ(r.launched, (std::vector<Launched>{{"hook", {"DP-1", "/pics/a.jpg"}, state},
                                                 {"hook", {"HDMI-1", "/pics/b.jpg"}, state}}));
    EXPECT_TRUE(r.told.isEmpty()) << r.told.join('\n').toStdString();
}

// A state file that cannot be written is told once while it stays so, and
// again after one was written; the program runs all the same.
TEST(AfterChange, AStateFileThatCannotBeWrittenIsToldOnceAndHoldsNoProgramUp)
{
    TestDir home;
    const QString blocker = home.write("state/zintara", "a file where the folder goes");
    Recorder r{home.path() + "/state/zintara/current"};
    AfterChange after = r.afterChange();
    const QString told = "Cannot make the folder " + home.path() + "/state/zintara";

    after.changed(kTwoMonitors, "hook");
    after.changed(kTwoMonitors, "hook");
    EXPECT_EQ(r.told, QStringList{told});
    EXPECT_EQ(r.launched.size(), 4u);

    ASSERT_TRUE(QFile::remove(blocker));
    after.changed(kTwoMonitors, "hook");
    EXPECT_TRUE(QFile::exists(r.statePath));
    ASSERT_TRUE(QDir(home.path() + "/state").removeRecursively());
    home.write("state/zintara", "in the way again");
    after.changed(kTwoMonitors, "hook");
    EXPECT_EQ(r.told, QStringList({told, told}));
}

// No state path writes no file; no command starts nothing.
TEST(AfterChange, EitherHalfCanBeLeftOut)
{
    TestDir home;
    Recorder noFile{QString()};
    AfterChange withoutFile = noFile.afterChange();
    withoutFile.changed(kTwoMonitors, "hook %f");
    EXPECT_EQ(noFile.launched.size(), 2u);
    EXPECT_TRUE(QDir(home.path()).isEmpty());

    Recorder noProgram{home.path() + "/current"};
    AfterChange withoutProgram = noProgram.afterChange();
    withoutProgram.changed(kTwoMonitors, "  ");
    EXPECT_TRUE(noProgram.launched.empty());
    EXPECT_EQ(TestDir::read(noProgram.statePath), "DP-1\t/pics/a.jpg\nHDMI-1\t/pics/b.jpg\n");
    EXPECT_TRUE(noProgram.told.isEmpty());
}
