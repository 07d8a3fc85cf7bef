#include "E2e.h"
#include "settings/Settings.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// The options dialog's OK with a new placement puts the pictures shown now
// under it at once, read back from the root's published pixmap.
using namespace e2e;

namespace {

// One key or chord per argument, each sent when the previous one has been
// taken in.
void keys(const QStringList& sequence)
{
    for (const QString& k : sequence)
        ASSERT_EQ(run("xdotool", {"key", "--delay", "40", k}), 0) << k.toStdString();
}

uint32_t windowTitled(XWatcher& x, qint64 pid, const QString& title)
{
    uint32_t found = 0;
    waitFor([&] {
        for (uint32_t w : x.windowsOf(pid))
            if (x.title(w).startsWith(title))
                found = w;
        return found != 0;
    });
    return found;
}

} // namespace

// Centred, the 64 x 48 picture leaves the screen's corner black; OK with
// "Tile" covers it with the same picture at once, with no step to the next
// one.
TEST(OptionsPlacementE2e, OkWithANewPositionComposesThePictureShownAgain)
{
    TempUser user;
    writeColourList(user, {0xff0000, 0x00ff00, 0x0000ff});
    user.write("Documents/Zintara/config.ini",
               "[main]\ncurrentImageNum=0\npPos=1\npAutoSize=0\n");
    XWatcher x;
    Zintara z(user);
    const uint32_t main = windowTitled(x, z.pid(), "Zintara");
    ASSERT_NE(main, 0u) << z.output().constData();
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(main)}), 0);
    // The global hot key for "next": the second picture, centred.
    keys({"super+ctrl+x"});
    ASSERT_TRUE(waitFor([] { return backgroundCentre() == 0x00ff00u; }, 10000))
        << z.output().constData();
    EXPECT_EQ(backgroundPixel(-630, -500), 0u) << "the corner, around the picture";

    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(main)}), 0);
    // Tools > "Options...", then on the General page from the tabs to the
    // position's buttons, over from "Center" to "Tile", chosen, and OK.
    keys({"alt", "Right", "Right", "Down", "Down", "Return"});
    const uint32_t dialog = windowTitled(x, z.pid(), "Option");
    ASSERT_NE(dialog, 0u) << "no options dialog";
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(dialog)}), 0);
    keys({"Tab", "Right", "space", "Return"});
    EXPECT_TRUE(waitFor([] { return backgroundPixel(-630, -500) == 0x00ff00u; }, 10000))
        << "the corner stayed bare";
    EXPECT_EQ(backgroundCentre(), 0x00ff00u) << "a step to another picture";
    z.terminate();
    ASSERT_TRUE(z.waitForExit(15000));
    Settings saved;
    saved.loadFromFile(user.dataFolder() + "config.ini");
    EXPECT_EQ(saved.pTile, 1);
    EXPECT_EQ(saved.currentImageNum, 1);
}

// The background colour is what the root shows around a centred picture
// and one at an origin, and under a picture's transparent parts.
TEST(OptionsPlacementE2e, TheBackgroundColourShowsAroundAndUnderThePicture)
{
    struct Point
    {
        int dx, dy; // from the screen's centre
    };
    const struct
    {
        const char* name;
        const char* placement;
        bool transparent;
        Point bare, onPicture;
    } cases[] = {
        {"around a centred picture", "pPos=1\npAutoSize=0\n", false, {-630, -500}, {0, 0}},
        // The 64 x 48 picture from 40, 30.
        {"around a picture at an origin", "pPos=3\npX=40\npY=30\n", false, {600, 500},
         {-590, -472}},
        {"under a transparent picture, stretched", "pPos=2\n", true, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempUser user;
        writeColourList(user, {0xff0000});
        if (c.transparent) {
            QImage clear(64, 48, QImage::Format_ARGB32);
            clear.fill(Qt::transparent);
            ASSERT_TRUE(clear.save(user.home() + "/pictures/1.bmp", "PNG"));
        }
        // Stored as 0x00BBGGRR: red 0x33, green 0x66, blue 0x99.
        user.write("Documents/Zintara/config.ini",
                   QByteArray("[main]\ncurrentImageNum=0\npBackground=") +
                       QByteArray::number(0x996633) + "\n" + c.placement);
        Zintara z(user, {"-2"});
        ASSERT_TRUE(z.waitForExit(20000));
        ASSERT_EQ(z.exitCode(), 0) << z.output().constData();
        EXPECT_EQ(backgroundPixel(c.bare.dx, c.bare.dy), 0x336699u);
        if (!c.transparent) {
            EXPECT_EQ(backgroundPixel(c.onPicture.dx, c.onPicture.dy), 0xff0000u) << "the picture";
        }
    }
}
