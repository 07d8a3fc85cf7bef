#include "E2e.h"
#include "common/Version.h"
#include "effects/EffectExecutor.h"
#include "effects/PluginRegistry.h"
#include "effects/host/KprocHostServices.h"
#include "graphics/Bitmap32.h"
#include "imagelist/listfile/ListFileReader.h"

#include <QPoint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <kproc.h>
#include <xcb/xcb.h>

using namespace e2e;

namespace {

// Where a window's top-left corner is on the screen.
QPoint origin(uint32_t window)
{
    QByteArray out;
    run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)}, &out);
    QPoint at(-1, -1);
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("X="))
            at.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            at.setY(line.mid(2).toInt());
    }
    return at;
}

// One pixel of what the screen shows (0xRRGGBB), as a screenshot of the
// root window gives it.
uint32_t screenPixel(QPoint at)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, int16_t(at.x()),
                                          int16_t(at.y()), 1, 1, ~0u),
                            nullptr);
    uint32_t pixel = 0xFFFFFFFFu;
    if (image && xcb_get_image_data_length(image) >= 4) {
        const uint8_t* d = xcb_get_image_data(image);
        pixel = uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16;
    }
    free(image);
    xcb_disconnect(c);
    return pixel;
}

bool click(QPoint at)
{
    return run("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                           "click", "1"}) == 0;
}

// What the sample module makes of a flat picture, run here in the test.
uint32_t expectedColour(uint32_t colour, const QString& plugin, const QString& proc,
                        const QString& values)
{
    KprocHostServices host;
    InitClass(host.host());
    uint32_t result = 0;
    {
        PluginRegistry registry(GetKProcVersion());
        registry.loadFolder(QStringLiteral(ZINTARA_BINARY_DIR "/plugin/"), QStringLiteral(".zfp"));
        Bitmap32 source(64, 48), target;
        source.fill(0xFF000000u | colour);
        runEffect(source, target, &registry, plugin, proc, values, 64, 48);
        result = target.pixel(32, 24) & 0xFFFFFF;
    }
    InitClass(nullptr);
    return result;
}

} // namespace

// The effect dialog in the real program: Ctrl+E on a row, a proc chosen by
// typing its name in the tree, the after image on the screen shows the
// effect, Ok, Exit: the list file carries the effect.
TEST(EffectDialogE2e, ChooseSepiaForARowAndSaveIt)
{
    TempUser user;
    writeColourList(user, {0xC02010, 0xC02010, 0xC02010});
    const uint32_t expected = expectedColour(0xC02010, "color", "Sepia", "Amount=100;");
    ASSERT_NE(expected, 0xC02010u) << "the effect changes nothing on this colour";

    XWatcher x;
    Zintara z(user);
    const uint32_t window =
        waitForWindow(x, "Zintara " ZINTARA_VERSION " [", z.pid(), TitleMatch::Start);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
    // Three rows of 94 pixels under the menu, the tool bar and the header:
    // this point lies on one of them.
    const QPoint main = origin(window);
    ASSERT_TRUE(click(main + QPoint(120, 190)));
    ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "ctrl+e"}), 0);

    const uint32_t dialog = waitForWindow(x, "Filter", z.pid(), TitleMatch::Start);
    ASSERT_NE(dialog, 0u);
    const QPoint at = origin(dialog);
    const QPoint before = at + QPoint(24 + 128, 22 + 118);
    const QPoint after = at + QPoint(328 + 128, 20 + 118);
    // The set-up loads the picture into the before image.
    EXPECT_TRUE(waitFor([&] { return screenPixel(before) == 0xC02010u; }))
        << std::hex << screenPixel(before);
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(dialog)}), 0);
    // A row of the tree takes the focus, then typing its name finds the proc.
    ASSERT_TRUE(click(at + QPoint(24 + 60, 266 + 10)));
    ASSERT_EQ(run("xdotool", {"type", "--delay", "20", "Sepia"}), 0);
    EXPECT_TRUE(waitFor([&] { return screenPixel(after) == expected; }))
        << std::hex << screenPixel(after) << " instead of " << expected;

    ASSERT_TRUE(click(at + QPoint(216 + 37, 533 + 12)));
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Filter").empty(); }));
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
    ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "ctrl+x"}), 0);
    ASSERT_TRUE(z.waitForExit(15000));

    const auto saved = ListFileReader::read(TestDir::read(user.dataFolder() + "imageList.zil"));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    int withEffect = 0;
    saved.rows.forEachRow([&](const ImageNode& n) {
        if (n.entry().EffectPlugin.isEmpty())
            return;
        ++withEffect;
        EXPECT_EQ(n.entry().EffectPlugin, QStringLiteral("color"));
        EXPECT_EQ(n.entry().EffectProc, QStringLiteral("Sepia"));
        EXPECT_EQ(n.entry().EffectParams, QStringLiteral("Amount=100;"));
    });
    EXPECT_EQ(withEffect, 1);
}
