#include "E2e.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "imagelist/ImageTree.h"
#include "imagelist/ListFile.h"
#include "settings/TKApplicationOption.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

// The start modes with a real list: each "-2" start changes the wallpaper
// once, on the X server's root window, and ends.
using namespace e2e;

namespace {

// Five pictures, each one flat colour, listed in the default list file.
const uint32_t kColours[5] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff};

void writeList(const TempUser& user)
{
    ImageTree tree;
    for (int i = 0; i < 5; ++i) {
        Bitmap32 b(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                b.setPixel(x, y, 0xff000000u | kColours[i]);
        TImageEntry e;
        e.FileName = user.home() + QString("/pictures/%1.bmp").arg(i + 1);
        QDir().mkpath(user.home() + "/pictures");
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

int savedPosition(const TempUser& user)
{
    TKApplicationOption o;
    o.LoadFromFile(user.dataFolder() + "config.ini");
    return o.currentImageNum;
}

} // namespace

TEST(StartModes, ChangeAndExitWalksTheListAndWraps)
{
    TempUser user;
    writeList(user);
    XWatcher x;
    // Starts at position 0: the first change is the second picture.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int position : expected) {
        Zintara z(user, {"-2"});
        ASSERT_TRUE(z.waitForExit(20000));
        EXPECT_EQ(z.exitCode(), 0) << z.output().constData();
        EXPECT_EQ(savedPosition(user), position);
        EXPECT_EQ(rootCentre(), kColours[position]) << "position " << position;
    }
    EXPECT_TRUE(x.mappedWindows().empty());
    EXPECT_TRUE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
}

TEST(StartModes, ChangeModeChangesOnceAndStaysInTheTray)
{
    TempUser user;
    writeList(user);
    user.write("Documents/Zintara/config.ini", "[main]\ncurrentImageNum=2\nautoChangeDir=1\n");
    // A tray host, so that the icon is real.
    QProcess trayer;
    trayer.start("trayer", {"--edge", "top", "--widthtype", "request", "--SetDockType", "false"});
    ASSERT_TRUE(trayer.waitForStarted(5000));
    XWatcher x;
    Zintara z(user, {"-1"});
    ASSERT_TRUE(waitFor([&] { return user.instanceRunning(); }));
    ASSERT_TRUE(waitFor([&] { return rootCentre() == kColours[1]; }, 15000));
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
        EXPECT_FALSE(x.title(w).startsWith("Zintara 2.8.3")) << x.title(w).toStdString();
    }
    trayer.kill();
    trayer.waitForFinished(3000);
}

TEST(StartModes, TrayModeChangesNothing)
{
    TempUser user;
    writeList(user);
    const uint32_t before = rootCentre();
    Zintara z(user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return user.instanceRunning(); }));
    z.terminate();
    ASSERT_TRUE(z.waitForExit(15000));
    EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
    EXPECT_EQ(rootCentre(), before);
}
