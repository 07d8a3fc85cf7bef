#include "E2e.h"
#include "common/Version.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// The start modes with a real list: each "-2" start changes the wallpaper
// once, on the X server's root window, and ends.
using namespace e2e;

namespace {

// Five pictures, each one flat colour, listed in the default list file.
const uint32_t kColours[5] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff};

int savedPosition(const TempUser& user)
{
    Settings o;
    o.loadFromFile(user.dataFolder() + "config.ini");
    return o.currentImageNum;
}

} // namespace

TEST(StartModes, ChangeAndExitWalksTheListAndWraps)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    XWatcher x;
    // Starts at position 0: the first change is the second picture.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int position : expected) {
        Zintara z(user, {"-2"});
        ASSERT_TRUE(z.waitForExit(20000));
        EXPECT_EQ(z.exitCode(), 0) << z.output().constData();
        EXPECT_EQ(savedPosition(user), position);
        EXPECT_EQ(backgroundCentre(), kColours[position]) << "position " << position;
    }
    EXPECT_TRUE(x.mappedWindows().empty());
    EXPECT_TRUE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
}

TEST(StartModes, ChangeModeChangesOnceAndStaysInTheTray)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    user.write("Documents/Zintara/config.ini", "[main]\ncurrentImageNum=2\nautoChangeDir=1\n");
    // A tray host, so that the icon is real.
    TrayHost tray;
    ASSERT_TRUE(tray.ready());
    XWatcher x;
    Zintara z(user, {"-1"});
    ASSERT_TRUE(waitFor([&] { return user.instanceRunning(); }));
    ASSERT_TRUE(waitFor([&] { return backgroundCentre() == kColours[1]; }, 15000));
    QByteArray icons;
    ASSERT_TRUE(waitFor([&] {
        run("xdotool", {"search", "--onlyvisible", "--class", "zintara"}, &icons);
        return !icons.trimmed().isEmpty();
    }));
    EXPECT_TRUE(z.running());
    z.terminate();
    ASSERT_TRUE(z.waitForExit(15000));
    EXPECT_EQ(savedPosition(user), 1);
    // The icon was the only window: no main window was mapped.
    for (uint32_t w : x.mappedWindows()) {
        EXPECT_FALSE(x.title(w).startsWith("Zintara " ZINTARA_VERSION)) << x.title(w).toStdString();
    }
}

TEST(StartModes, TrayModeChangesNothing)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    const uint32_t before = backgroundCentre();
    Zintara z(user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return user.instanceRunning(); }));
    z.terminate();
    ASSERT_TRUE(z.waitForExit(15000));
    EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
    EXPECT_EQ(backgroundCentre(), before);
}

TEST(StartModes, AnEntryWithAnEffectBecomesTheWallpaperWithTheEffect)
{
    TempUser user;
    // One red picture carrying the sample module "color"'s "Invert".
    writeColourList(user, {0xff0000}, {"color", "Invert", ""});
    Zintara z(user, {"-2"});
    ASSERT_TRUE(z.waitForExit(20000));
    EXPECT_EQ(z.exitCode(), 0) << z.output().constData();
    EXPECT_EQ(backgroundCentre(), 0x00ffffu);
}

// A "-2" that could not set a wallpaper says so, and its status tells a
// script that it failed.
TEST(StartModes, ChangeAndExitOnAPictureThatCannotBeLoadedShowsTheErrorAndFails)
{
    const struct
    {
        const char* name;
        std::function<void(const TempUser&)> spoil;
    } cases[] = {
        {"damaged",
         [](const TempUser& u) { u.write("pictures/2.bmp", QByteArray("BM\x10\0\0\0 bad", 10)); }},
        {"empty", [](const TempUser& u) { u.write("pictures/2.bmp", ""); }},
        {"missing", [](const TempUser& u) { QFile::remove(u.home() + "/pictures/2.bmp"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempUser user;
        writeColourList(user, {0xff0000, 0x00ff00});
        c.spoil(user);
        XWatcher x;
        Zintara z(user, {"-2"});
        const uint32_t box = waitForWindow(x, "Zintara", z.pid());
        ASSERT_NE(box, 0u) << "no error box";
        ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(box)}), 0);
        ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "Return"}), 0);
        ASSERT_TRUE(z.waitForExit(15000));
        EXPECT_NE(z.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
    }
}

// A box nobody answers must not hold "-2" through a logout, Ctrl+C or a
// closed terminal: it closes, the position reached is saved and the status
// says the change failed.
TEST(StartModes, ChangeAndExitWithItsErrorBoxOpenEndsOnEachEndingSignal)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempUser user;
        writeColourList(user, {0xff0000, 0x00ff00});
        QFile::remove(user.home() + "/pictures/2.bmp");
        XWatcher x;
        Zintara z(user, {"-2"});
        ASSERT_NE(waitForWindow(x, "Zintara", z.pid()), 0u) << "no error box";
        ::kill(pid_t(z.pid()), signal);
        ASSERT_TRUE(z.waitForExit(5000)) << "the box held the program";
        EXPECT_EQ(z.exitCode(), 1);
        EXPECT_EQ(savedPosition(user), 1);
        EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
        EXPECT_TRUE(x.findWindows("Zintara").empty());
    }
}

// Nothing to change to: a failed change told on standard error, no box.
TEST(StartModes, ChangeAndExitOnAnEmptyListFailsWithoutABox)
{
    TempUser user;
    writeColourList(user, {});
    XWatcher x;
    Zintara z(user, {"-2"});
    ASSERT_TRUE(z.waitForExit(15000)) << "waiting for an answer";
    EXPECT_EQ(z.exitCode(), 1);
    EXPECT_TRUE(z.output().contains("The list is empty"));
    EXPECT_TRUE(x.mappedWindows().empty());
}
