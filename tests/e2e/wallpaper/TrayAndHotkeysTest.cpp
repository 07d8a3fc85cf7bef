#include "E2e.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "imagelist/ImageTree.h"
#include "imagelist/ListFile.h"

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

void writeList(const TempUser& user)
{
    ImageTree tree;
    QDir().mkpath(user.home() + "/pictures");
    for (int i = 0; i < 3; ++i) {
        Bitmap32 b(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                b.setPixel(x, y, 0xff000000u | kColours[i]);
        TImageEntry e;
        e.FileName = user.home() + QString("/pictures/%1.bmp").arg(i + 1);
        ASSERT_TRUE(BmpWriter::writeFile(b, e.FileName));
        e.Width = 64;
        e.Height = 48;
        tree.appendRow(nullptr, e);
    }
    QDir().mkpath(user.dataFolder());
    ListFile::save(tree, user.dataFolder() + "imageList.zil");
}

// The centre of the desktop background as published on the root window
// (windows on top do not hide it).
uint32_t rootCentre()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 13, "_XROOTPMAP_ID"), nullptr);
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, s->root, a->atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    xcb_drawable_t background = s->root;
    if (p && xcb_get_property_value_length(p) >= 4)
        background = *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(p));
    free(p);
    free(a);
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, background, int16_t(s->width_in_pixels / 2),
                      int16_t(s->height_in_pixels / 2), 1, 1, ~0u),
        nullptr);
    uint32_t pixel = 0xdeadbeef;
    if (r && xcb_get_image_data_length(r) >= 4)
        pixel = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(r)) & 0xffffff;
    free(r);
    xcb_disconnect(c);
    return pixel;
}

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

struct TrayHost
{
    QProcess process;
    TrayHost()
    {
        process.start("trayer", {"--edge", "top", "--align", "left", "--widthtype", "request",
                                 "--height", "32", "--SetDockType", "false"});
        EXPECT_TRUE(process.waitForStarted(5000));
    }
    ~TrayHost()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

void press(const QString& keys)
{
    ASSERT_EQ(run("xdotool", {"key", keys}), 0);
}

} // namespace

TEST(TrayAndHotkeys, TrayIconClickRunsTheChoicesAndHotKeysChangeTheWallpaper)
{
    TempUser user;
    writeList(user);
    TrayHost tray;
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
    ASSERT_TRUE(waitFor([] { return rootCentre() == kColours[1]; }, 5000));

    // Global hot keys: next and previous, with Num Lock on too.
    press("super+ctrl+x");
    ASSERT_TRUE(waitFor([] { return rootCentre() == kColours[2]; }, 5000));
    press("Num_Lock");
    press("super+ctrl+z");
    ASSERT_TRUE(waitFor([] { return rootCentre() == kColours[1]; }, 5000));
    press("Num_Lock");

    // A double click: "Show manager".
    XWatcher x;
    ASSERT_EQ(
        run("xdotool", {"mousemove", "--window", icon, "4", "4", "click", "--repeat", "2", "1"}),
        0);
    ASSERT_TRUE(waitFor([&] {
        for (uint32_t w : x.mappedWindows())
            if (x.title(w).startsWith("Zintara 2.8.3 ["))
                return true;
        return false;
    }));
    // Only the double-click choice ran: the wallpaper stayed.
    EXPECT_EQ(rootCentre(), kColours[1]);
    EXPECT_TRUE(z.running());
}

TEST(TrayAndHotkeys, CombinationHeldElsewhereLeavesOurHotKeyInactive)
{
    TempUser user;
    writeList(user);
    // Another client holds Super+Ctrl+X before we start.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    QByteArray map;
    ASSERT_EQ(run("xmodmap", {"-pke"}, &map), 0);
    int keycode = 0;
    for (const QByteArray& line : map.split('\n'))
        if (line.contains("= x X")) {
            keycode = line.mid(8, line.indexOf('=') - 8).trimmed().toInt();
            break;
        }
    ASSERT_GT(keycode, 0);
    xcb_generic_error_t* error = xcb_request_check(
        other,
        xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4,
                             xcb_keycode_t(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);

    Zintara z(user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return user.instanceRunning(); }));
    // "Next" goes to the other client; "previous" is still ours and, from
    // the first row, wraps to the last. Had "next" worked, "previous" would
    // have come back to the first.
    press("super+ctrl+x");
    press("super+ctrl+z");
    ASSERT_TRUE(waitFor([&] { return rootCentre() == kColours[2]; }, 5000));
    EXPECT_TRUE(z.running());
    xcb_disconnect(other);
}
