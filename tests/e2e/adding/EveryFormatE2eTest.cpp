#include "E2e.h"
#include "common/Version.h"
#include "graphics/PictureHeader.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/rows/ImageTree.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace e2e;

// Pictures of every kind a Linux desktop ships, from the fixtures, on a real
// X server: a folder of them is added as rows, and the wallpaper set from
// the kinds with alpha shows the right pixels on the root.
namespace {

const QString kFixtures = QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/pictures/");

// The good pictures: one per kind and variant, and a PNG named as a JPEG.
QStringList goodFixtures()
{
    QStringList names = QDir(kFixtures).entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString& n) {
        return n.startsWith("truncated-") || n.startsWith("bomb-") || n.startsWith("budget-") ||
               n.endsWith(".sh");
    });
    return names;
}

// One of each kind, for a copy whose headers are cut: the adding skips it.
// (A file cut after its headers is added, as a JPEG is, and fails when it
// is shown.)
const char* const kOnePerKind[] = {
    "png-rgb.png",      "webp-lossless.webp", "avif-opaque.avif",    "heic-opaque.heic",
    "jxl-lossless.jxl", "tiff-rgb.tif",       "gif-transparent.gif", "jpeg-orientation-1.jpg"};

// The pattern the fixtures are drawn from (see make-fixtures.sh), as it
// shows at x, y of the 10 x 6 picture over black.
struct Expected
{
    int x, y;
    uint32_t rgb;
};

} // namespace

TEST(EveryFormatE2e, AFolderOfEveryKindIsAddedAndDamagedFilesAreSkipped)
{
    TempUser user;
    const QString folder = user.home() + "/Pictures/formats";
    QDir().mkpath(folder);
    QStringList expected;
    for (const QString& name : goodFixtures()) {
        ASSERT_TRUE(QFile::copy(kFixtures + name, folder + "/" + name));
        expected << folder + "/" + name;
    }
    ASSERT_GT(expected.size(), 30);
    for (const char* name : kOnePerKind) {
        // A small JPEG XL has all its headers within 16 bytes.
        const int keep = QByteArray(name).endsWith(".jxl") ? 4 : 16;
        const QByteArray head = TestDir::read(kFixtures + name).left(keep);
        QFile cut(folder + "/cut-" + name);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        ASSERT_EQ(cut.write(head), keep);
    }

    XWatcher x;
    Zintara z(user, {}, {}, user.home() + "/Pictures");
    const uint32_t window =
        waitForWindow(x, "Zintara " ZINTARA_VERSION " [", z.pid(), TitleMatch::Start);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(typeKeys(window, "ctrl+alt+d"));
    ASSERT_TRUE(chooseFolderInBrowser(x, z.pid(), "formats"));
    EXPECT_NE(waitForWindow(x, "Adding File(s)..", z.pid(), TitleMatch::Start), 0u);
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Adding File(s)..").empty(); }, 30000));
    ASSERT_TRUE(typeKeys(window, "ctrl+x"));
    ASSERT_TRUE(z.waitForExit(15000));

    const auto saved = ListFileReader::read(TestDir::read(user.dataFolder() + "imageList.zil"));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    QStringList names;
    saved.rows.forEachRow([&](const ImageNode& n) {
        names << n.entry().FileName;
        // The list records the shown size, as the header reader gives it.
        const auto header = PictureHeader::read(n.entry().FileName);
        ASSERT_TRUE(header) << n.entry().FileName.toStdString();
        EXPECT_EQ(n.entry().Width, header->width) << n.entry().FileName.toStdString();
        EXPECT_EQ(n.entry().Height, header->height) << n.entry().FileName.toStdString();
    });
    names.sort();
    expected.sort();
    EXPECT_EQ(names.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(EveryFormatE2e, WallpapersWithAlphaShowOverBlack)
{
    // Centred at its own size on the root: the picture's pixel x, y is the
    // root's centre moved by (x - 5, y - 3).
    const Expected opaque[] = {
        {0, 0, 0xD02828}, {9, 1, 0x28B040}, {0, 5, 0x3048D0}, {9, 5, 0xE8D030}};
    const Expected withAlpha[] = {
        {0, 0, 0xD02828}, {9, 0, 0x000000}, {1, 5, 0x182468}, {9, 5, 0xE8D030}};
    const struct
    {
        const char* file;
        const Expected* pixels;
        int tolerance;
    } cases[] = {
        {"png-rgba.png", withAlpha, 2},
        {"webp-lossless-alpha.webp", withAlpha, 2},
        {"jxl-lossless-alpha.jxl", withAlpha, 2},
        {"png-named-jpeg.jpg", opaque, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempUser user;
        ImageTree tree;
        ImageEntry entry;
        entry.FileName = kFixtures + c.file;
        const auto header = PictureHeader::read(entry.FileName);
        ASSERT_TRUE(header);
        entry.Width = header->width;
        entry.Height = header->height;
        // Two rows: "-2" steps from the first to the second.
        tree.appendRow(nullptr, entry);
        tree.appendRow(nullptr, entry);
        QDir().mkpath(user.dataFolder());
        ListFile::save(tree, user.dataFolder() + "imageList.zil");

        Zintara z(user, {"-2"});
        ASSERT_TRUE(z.waitForExit(20000));
        ASSERT_EQ(z.exitCode(), 0) << z.output().constData();
        for (int i = 0; i < 4; ++i) {
            const Expected& e = c.pixels[i];
            const uint32_t got = backgroundPixel(e.x - 5, e.y - 3);
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int(got >> shift & 0xFF), int(e.rgb >> shift & 0xFF), c.tolerance)
                    << "pixel " << e.x << "," << e.y << " is " << std::hex << got;
        }
    }
}
