#include "E2e.h"
#include "settings/Settings.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// Two RandR monitors of different sizes on one X screen (1280 x 1024): the
// primary A, 1000 x 800 at the origin, and B, a portrait 280 x 1024 right of
// it. What each shows is read back from the root's published pixmap.
using namespace e2e;

namespace {

const uint32_t kColours[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
constexpr uint32_t kBlack = 0;

uint32_t rootPixel(int x, int y)
{
    return backgroundPixel(x - 640, y - 512);
}

class TwoMonitors
{
public:
    TwoMonitors()
    {
        // The first takes the server's one output, replacing the monitor
        // the server made for it.
        m_ok = run("xrandr", {"--setmonitor", "*A", "1000/300x800/200+0+0", "screen"}) == 0 &&
               addB("280/80x1024/300+1000+0");
    }
    ~TwoMonitors()
    {
        run("xrandr", {"--delmonitor", "B"});
        run("xrandr", {"--delmonitor", "A"});
    }
    bool ok() const { return m_ok; }
    bool addB(const QString& geometry)
    {
        return run("xrandr", {"--setmonitor", "B", geometry, "none"}) == 0;
    }
    bool removeB() { return run("xrandr", {"--delmonitor", "B"}) == 0; }

private:
    bool m_ok = false;
};

struct Sample
{
    const char* where;
    int x, y;
};
// Each monitor's corners and centre.
const Sample kOnA[] = {{"A top left", 0, 0},
                       {"A centre", 500, 400},
                       {"A bottom right", 999, 799}};
const Sample kOnB[] = {{"B top left", 1000, 0},
                       {"B centre", 1140, 512},
                       {"B bottom right", 1279, 1023}};

void expectShows(const Sample (&samples)[3], uint32_t colour)
{
    for (const Sample& s : samples)
        EXPECT_EQ(rootPixel(s.x, s.y), colour) << s.where;
}

} // namespace

// The flat pictures are 64 x 48: Fill covers each monitor whatever its
// shape, so every corner shows the picture, and the root between and below
// the monitors stays black.
TEST(Monitors, EachMonitorShowsItsPictureFilledToItsOwnSize)
{
    const struct
    {
        const char* name;
        const char* config;
        uint32_t onA, onB;
    } cases[] = {
        // From position 0 (A the first picture, B the second), one change
        // moves both on past them.
        {"a picture for each monitor", "pPos=4\npMonitors=1\n", kColours[2], kColours[3]},
        // The same picture on both, each covered at its own size: composed
        // once for A, the portrait B would keep bands at top and bottom.
        {"same picture", "pPos=4\npMonitors=0\n", kColours[1], kColours[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempUser user;
        writeColourList(user, {std::begin(kColours), std::end(kColours)});
        user.write("Documents/Zintara/config.ini",
                   QByteArray("[main]\ncurrentImageNum=0\n") + c.config);
        TwoMonitors monitors;
        ASSERT_TRUE(monitors.ok());
        Zintara z(user, {"-2"});
        ASSERT_TRUE(z.waitForExit(20000));
        ASSERT_EQ(z.exitCode(), 0) << z.output().constData();
        expectShows(kOnA, c.onA);
        expectShows(kOnB, c.onB);
        EXPECT_EQ(rootPixel(500, 900), kBlack) << "below A, on no monitor";
        Settings o;
        o.loadFromFile(user.dataFolder() + "config.ini");
        EXPECT_EQ(o.currentImageNum, c.onA == kColours[2] ? 2 : 1) << "the primary's row";
    }
}

TEST(Monitors, SpanLaysOnePictureAcrossBoth)
{
    TempUser user;
    writeColourList(user, {0xff0000});
    // Left half red, right half blue: over the box of 1280 x 1024 the halves
    // meet at x = 640, inside A, and B shows only blue.
    QImage halves(64, 48, QImage::Format_RGB32);
    halves.fill(QColor(0, 0, 255));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            halves.setPixel(x, y, 0xffff0000);
    ASSERT_TRUE(halves.save(user.home() + "/pictures/1.bmp", "BMP"));
    user.write("Documents/Zintara/config.ini", "[main]\npPos=6\npMonitors=1\n");
    TwoMonitors monitors;
    ASSERT_TRUE(monitors.ok());
    Zintara z(user, {"-2"});
    ASSERT_TRUE(z.waitForExit(20000));
    ASSERT_EQ(z.exitCode(), 0) << z.output().constData();
    EXPECT_EQ(rootPixel(0, 0), 0xff0000u);
    EXPECT_EQ(rootPixel(600, 400), 0xff0000u);
    EXPECT_EQ(rootPixel(680, 400), 0x0000ffu);
    EXPECT_EQ(rootPixel(999, 799), 0x0000ffu);
    expectShows(kOnB, 0x0000ff);
}

// With the program running, a monitor that goes is dropped from the
// composition and one that comes back (at another size) gets its picture
// again, with no change of picture.
TEST(Monitors, TheWallpaperFollowsMonitorsThatComeAndGo)
{
    TempUser user;
    writeColourList(user, {std::begin(kColours), std::end(kColours)});
    user.write("Documents/Zintara/config.ini",
               "[main]\ncurrentImageNum=0\npPos=4\npMonitors=1\nautoChangeDir=1\n");
    TwoMonitors monitors;
    ASSERT_TRUE(monitors.ok());
    // "-1" with the direction "previous": from position 0 back to the last
    // two rows, A the third picture and B the fourth.
    Zintara z(user, {"-1"});
    ASSERT_TRUE(waitFor([] { return rootPixel(1140, 512) == kColours[3]; }, 15000));
    expectShows(kOnA, kColours[2]);

    ASSERT_TRUE(monitors.removeB());
    EXPECT_TRUE(waitFor([] { return rootPixel(1140, 512) == kBlack; }, 5000))
        << "B's picture stayed after B went";
    expectShows(kOnA, kColours[2]);

    ASSERT_TRUE(monitors.addB("280/80x600/200+1000+100"));
    EXPECT_TRUE(waitFor([] { return rootPixel(1140, 400) == kColours[3]; }, 5000))
        << "B came back without its picture";
    EXPECT_EQ(rootPixel(1140, 50), kBlack) << "above the smaller B";
    EXPECT_EQ(rootPixel(1279, 699), kColours[3]);
    expectShows(kOnA, kColours[2]);
    z.terminate();
    ASSERT_TRUE(z.waitForExit(15000));
}
