#include "E2e.h"
#include "common/Version.h"

#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

// The full preview of the real program on an X display (1280 x 1024): the
// window it maps, what it shows, and what its keys do to the desktop.
using namespace e2e;

namespace {

const uint32_t kColours[3] = {0xff0000, 0x00ff00, 0x0000ff};

bool xdo(const QStringList& arguments)
{
    return run("xdotool", arguments) == 0;
}

QString mainTitle(const TempUser& user)
{
    return "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]";
}

// Where the X server has the window, in root coordinates.
QRect placeOf(uint32_t window)
{
    QByteArray out;
    if (run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)}, &out) != 0)
        return {};
    int values[4] = {-1, -1, -1, -1};
    const char* names[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
    for (const QByteArray& line : out.split('\n'))
        for (int i = 0; i < 4; ++i)
            if (line.startsWith(names[i]))
                values[i] = line.mid(int(qstrlen(names[i]))).toInt();
    return {values[0], values[1], values[2], values[3]};
}

// The colour at the centre of what the window shows, once it shows one
// colour there for two looks in a row (a window just mapped paints a
// moment later); 0xdeadbeef when it never settles.
uint32_t centreOf(uint32_t window)
{
    uint32_t seen = 0xdeadbeef, before = 0xdeadbeef;
    waitFor(
        [&] {
            const QImage image = grabWindow(window);
            before = seen;
            seen = image.isNull() ? 0xdeadbeef
                                  : image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
            return seen != 0xdeadbeef && seen != 0 && seen == before;
        },
        5000);
    return seen;
}

int indexOfColour(uint32_t colour)
{
    for (int i = 0; i < 3; ++i)
        if (kColours[i] == colour)
            return i;
    return -1;
}

} // namespace

// Double-click with "Full preview" as the list's choice: the row's picture
// over the whole screen; Right the next row, Return makes it the
// wallpaper, Escape closes. Ctrl+P then opens it again on the row set.
TEST(FullPreviewE2e, DoubleClickShowsTheRowFullScreenAndItsKeysWork)
{
    TempUser user;
    writeColourList(user, {kColours[0], kColours[1], kColours[2]});
    user.write("Documents/Zintara/config.ini", "[main]\nonDblClickList=1\n");
    XWatcher x;
    Zintara z(user);
    const uint32_t main = waitForWindow(x, mainTitle(user), z.pid());
    ASSERT_NE(main, 0u) << z.output().constData();
    ASSERT_TRUE(xdo({"windowfocus", "--sync", QString::number(main)}));

    // Near the top of the list: the first row or the one below it.
    ASSERT_TRUE(xdo({"mousemove", "--window", QString::number(main), "300", "150", "click",
                     "--repeat", "2", "--delay", "80", "1"}));
    const uint32_t preview = waitForWindow(x, "Full Preview", z.pid());
    ASSERT_NE(preview, 0u) << "no full preview";
    EXPECT_EQ(placeOf(preview), QRect(0, 0, 1280, 1024));
    const int first = indexOfColour(centreOf(preview));
    ASSERT_GE(first, 0) << std::hex << centreOf(preview);
    // Only shown: no wallpaper was made.
    EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));

    const int next = (first + 1) % 3;
    ASSERT_TRUE(typeKeys(preview, "Right"));
    EXPECT_TRUE(waitFor([&] { return centreOf(preview) == kColours[next]; }))
        << std::hex << centreOf(preview);
    ASSERT_TRUE(typeKeys(preview, "Return"));
    EXPECT_TRUE(waitFor([&] { return backgroundCentre() == kColours[next]; }))
        << std::hex << backgroundCentre();
    EXPECT_FALSE(x.findWindows("Full Preview").empty()) << "Return closed the full preview";

    ASSERT_TRUE(typeKeys(preview, "Escape"));
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Full Preview").empty(); }));
    EXPECT_TRUE(z.running());

    // Ctrl+P from the row set: the list's focus followed Return.
    ASSERT_TRUE(typeKeys(main, "ctrl+p"));
    const uint32_t again = waitForWindow(x, "Full Preview", z.pid());
    ASSERT_NE(again, 0u) << "Ctrl+P showed no full preview";
    EXPECT_EQ(centreOf(again), kColours[next]);
    // A click closes it as well.
    ASSERT_TRUE(xdo({"mousemove", "--window", QString::number(again), "20", "20", "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Full Preview").empty(); }));
    EXPECT_EQ(backgroundCentre(), kColours[next]);
}

// With two monitors the full preview covers the one under the mouse.
TEST(FullPreviewE2e, ItCoversTheMonitorUnderTheMouse)
{
    // The primary A, 1000 x 800 at the origin, and B, a portrait 280 x
    // 1024 right of it.
    ASSERT_EQ(run("xrandr", {"--setmonitor", "*A", "1000/300x800/200+0+0", "screen"}), 0);
    ASSERT_EQ(run("xrandr", {"--setmonitor", "B", "280/80x1024/300+1000+0", "none"}), 0);
    struct Undo
    {
        ~Undo()
        {
            run("xrandr", {"--delmonitor", "B"});
            run("xrandr", {"--delmonitor", "A"});
        }
    } undo;

    TempUser user;
    writeColourList(user, {kColours[0], kColours[1]});
    XWatcher x;
    Zintara z(user);
    const uint32_t main = waitForWindow(x, mainTitle(user), z.pid());
    ASSERT_NE(main, 0u) << z.output().constData();
    ASSERT_TRUE(xdo({"windowfocus", "--sync", QString::number(main)}));
    // The first row focused, from the keyboard.
    ASSERT_TRUE(typeKeys(main, "Home"));

    const struct
    {
        int mouseX, mouseY;
        QRect monitor;
    } cases[] = {{1100, 500, {1000, 0, 280, 1024}}, {500, 400, {0, 0, 1000, 800}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouseX);
        ASSERT_TRUE(xdo({"mousemove", QString::number(c.mouseX), QString::number(c.mouseY)}));
        ASSERT_TRUE(typeKeys(main, "ctrl+p"));
        const uint32_t preview = waitForWindow(x, "Full Preview", z.pid());
        ASSERT_NE(preview, 0u) << "no full preview";
        EXPECT_TRUE(waitFor([&] { return placeOf(preview) == c.monitor; }))
            << placeOf(preview).x() << "," << placeOf(preview).y() << " "
            << placeOf(preview).width() << "x" << placeOf(preview).height();
        EXPECT_EQ(centreOf(preview), kColours[0]);
        ASSERT_TRUE(typeKeys(preview, "Escape"));
        ASSERT_TRUE(waitFor([&] { return x.findWindows("Full Preview").empty(); }));
    }
}
