#include "E2e.h"
#include "common/Version.h"

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// The tray icon in a real XEmbed tray host (trayer) and the global hot keys,
// driven the way a user would: clicks on the icon and key presses.
using namespace e2e;

namespace {

const uint32_t kColours[3] = {0xff0000, 0x00ff00, 0x0000ff};

// Visible windows of the program's class: in a tray start only the icon.
QStringList visibleZintaraWindows()
{
    QByteArray out;
    run("xdotool", {"search", "--onlyvisible", "--class", "zintara"}, &out);
    return QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
}

// The icon is ours to click once the tray host has taken it in: its window
// then has the host's window as its parent instead of the root.
bool embedded(const QString& icon)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, icon.toUInt()), nullptr);
    const bool inHost = tree && tree->parent != root;
    free(tree);
    xcb_disconnect(c);
    return inHost;
}

void press(const QString& keys)
{
    ASSERT_EQ(run("xdotool", {"key", keys}), 0);
}

// A tray start shows its icon as its last step, after the hot keys are
// grabbed: keys pressed before that would go nowhere. The single-instance
// lock is taken long before, so it is no sign of readiness.
bool readyInTray()
{
    return waitFor([] { return !visibleZintaraWindows().isEmpty(); }, 30000);
}

} // namespace

TEST(TrayAndHotkeys, TrayIconClickRunsTheChoicesAndHotKeysChangeTheWallpaper)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    TrayHost tray;
    ASSERT_TRUE(tray.ready());
    Zintara z(user, {"-0"});
    QStringList icons;
    ASSERT_TRUE(waitFor([&] { return !(icons = visibleZintaraWindows()).isEmpty(); }, 15000))
        << "no tray icon appeared: " << z.output().constData();
    const QString icon = icons.first();
    ASSERT_TRUE(waitFor([&] { return embedded(icon); }));
    // The icon is drawn once the host has shown it; a click before that
    // may still go to the host.
    ASSERT_TRUE(waitFor([&] { return visibleZintaraWindows().contains(icon); }));

    // A single click: "Set wallpaper as auto setting", after the double-click
    // time, changes to the next picture.
    ASSERT_EQ(run("xdotool", {"mousemove", "--window", icon, "4", "4", "click", "1"}), 0);
    ASSERT_TRUE(waitFor([] { return backgroundCentre() == kColours[1]; }, 5000));

    // Global hot keys: next and previous, with Num Lock on too.
    press("super+ctrl+x");
    ASSERT_TRUE(waitFor([] { return backgroundCentre() == kColours[2]; }, 5000));
    press("Num_Lock");
    press("super+ctrl+z");
    ASSERT_TRUE(waitFor([] { return backgroundCentre() == kColours[1]; }, 5000));
    press("Num_Lock");

    // A double click: "Show manager".
    XWatcher x;
    ASSERT_EQ(
        run("xdotool", {"mousemove", "--window", icon, "4", "4", "click", "--repeat", "2", "1"}),
        0);
    ASSERT_TRUE(waitFor([&] {
        for (uint32_t w : x.mappedWindows())
            if (x.title(w).startsWith("Zintara " ZINTARA_VERSION " ["))
                return true;
        return false;
    }));
    // Only the double-click choice ran: the wallpaper stayed.
    EXPECT_EQ(backgroundCentre(), kColours[1]);
    EXPECT_TRUE(z.running());
}

TEST(TrayAndHotkeys, CombinationHeldElsewhereLeavesOurHotKeyInactive)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    // Another client holds Super+Ctrl+X before we start.
    ForeignGrab other('x');
    ASSERT_TRUE(other.held());
    TrayHost tray;
    ASSERT_TRUE(tray.ready());

    Zintara z(user, {"-0"});
    ASSERT_TRUE(readyInTray()) << z.output().constData();
    // "Next" goes to the other client; "previous" is still ours and, from
    // the first row, wraps to the last. Had "next" worked, "previous" would
    // have come back to the first.
    press("super+ctrl+x");
    press("super+ctrl+z");
    ASSERT_TRUE(waitFor([&] { return backgroundCentre() == kColours[2]; }, 5000));
    EXPECT_TRUE(z.running());
}

TEST(TrayAndHotkeys, AnErrorFromAHotKeyIsShownAndTheProgramRunsOn)
{
    TempUser user;
    // The entries' effect module is not installed.
    writeColourList(user, {kColours[0], kColours[1]}, {"gone", "Blur", ""});
    TrayHost tray;
    ASSERT_TRUE(tray.ready());
    XWatcher x;
    Zintara z(user, {"-0"});
    ASSERT_TRUE(readyInTray()) << z.output().constData();
    press("super+ctrl+x");
    uint32_t box = 0;
    ASSERT_TRUE(waitFor([&] {
        for (uint32_t w : x.windowsOf(z.pid()))
            if (x.title(w) == "Zintara")
                box = w;
        return box != 0;
    })) << z.output().constData();
    EXPECT_TRUE(z.running());
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(box)}), 0);
    press("Return");
    // Still there, and the hot keys still answer.
    press("super+ctrl+x");
    ASSERT_TRUE(waitFor([&] {
        for (uint32_t w : x.windowsOf(z.pid()))
            if (x.title(w) == "Zintara" && w != box)
                return true;
        return false;
    }));
    EXPECT_TRUE(z.running());
}
