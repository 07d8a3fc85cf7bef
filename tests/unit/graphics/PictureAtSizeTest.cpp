#include "Quarters.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "TestTiff.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/FreedMemory.h"
#include "graphics/ImageFit.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <webp/encode.h>

namespace {

// Lossless unless lossy: a lossy WebP is the one libwebp decodes scaled
// without a whole picture of its own (a lossless one it decodes whole first).
QString writeWebp(const TestDir& dir, const QString& name, const Bitmap32& picture,
                  bool lossy = false)
{
    uint8_t* encoded = nullptr;
    const auto* pixels = reinterpret_cast<const uint8_t*>(picture.bits());
    const size_t size = lossy ? WebPEncodeBGRA(pixels, picture.width(), picture.height(),
                                               picture.width() * 4, 90, &encoded)
                              : WebPEncodeLosslessBGRA(pixels, picture.width(), picture.height(),
                                                       picture.width() * 4, &encoded);
    const QByteArray bytes(reinterpret_cast<const char*>(encoded), qsizetype(size));
    WebPFree(encoded);
    return size ? dir.write(name, bytes) : QString();
}

QString writeJpeg(const TestDir& dir, const QString& name, const Bitmap32& picture)
{
    return dir.write(name, JpegEncoder::encode(picture, 95));
}

QString writePng(const TestDir& dir, const QString& name, const Bitmap32& picture)
{
    const QImage image(reinterpret_cast<const uchar*>(picture.bits()), picture.width(),
                       picture.height(), picture.width() * 4, QImage::Format_ARGB32);
    const QString path = dir.file(name);
    return image.save(path) ? path : QString();
}

} // namespace

// Every kind comes fitted into the box, never enlarged, with what the
// whole picture shows; a damaged file fails and leaves the bitmap alone.
TEST(PictureAtSize, EveryKindComesFittedIntoTheBox)
{
    TestDir dir;
    const Bitmap32 picture = Quarters::picture(640, 400);
    const Bitmap32 small = Quarters::picture(60, 40);
    const struct
    {
        QString file;
        QSize box;
        QSize expected;
        int tolerance;
    } cases[] = {
        {writeJpeg(dir, "a.jpg", picture), {256, 237}, {256, 160}, 24},
        {writeJpeg(dir, "small.jpg", small), {256, 237}, {60, 40}, 24},
        {writePng(dir, "a.png", picture), {100, 100}, {100, 62}, 2},
        {writePng(dir, "small.png", small), {256, 237}, {60, 40}, 0},
        {writeWebp(dir, "a.webp", picture), {256, 237}, {256, 160}, 2},
        {writeWebp(dir, "small.webp", small), {256, 237}, {60, 40}, 0},
        {[&] {
             const QString path = dir.file("a.tif");
             return TestTiff::write(path, picture, {}) ? path : QString();
         }(),
         {128, 128},
         {128, 80},
         2},
        {[&] {
             const QString path = dir.file("a.bmp");
             return BmpWriter::writeFile(picture, path) ? path : QString();
         }(),
         {320, 400},
         {320, 200},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_FALSE(c.file.isEmpty());
        Bitmap32 shown;
        ASSERT_TRUE(PictureLoader::loadAtSize(c.file, c.box, 0x000000, shown));
        EXPECT_EQ(QSize(shown.width(), shown.height()), c.expected);
        Quarters::expectShown(shown, c.tolerance);

        const QByteArray whole = TestDir::read(c.file);
        const QString cut =
            dir.write("cut-" + QFileInfo(c.file).fileName(), whole.left(whole.size() / 2));
        Bitmap32 kept(3, 3);
        kept.fill(0x12345678u);
        EXPECT_FALSE(PictureLoader::loadAtSize(cut, c.box, 0x000000, kept));
        EXPECT_EQ(QSize(kept.width(), kept.height()), QSize(3, 3));
        EXPECT_EQ(kept.pixel(2, 2), 0x12345678u);
    }
}

// A JPEG turned by its EXIF orientation is fitted as it is shown.
TEST(PictureAtSize, TurnedJpegIsFittedAsShown)
{
    const QString file =
        QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/pictures/jpeg-orientation-6.jpg");
    Bitmap32 full;
    ASSERT_TRUE(PictureLoader::loadFullSize(file, full));
    Bitmap32 shown;
    ASSERT_TRUE(PictureLoader::loadAtSize(file, {full.width() / 3, full.height() / 3}, 0, shown));
    const ImageFit fit =
        ImageFit::compute(full.width(), full.height(), full.width() / 3, full.height() / 3);
    EXPECT_EQ(QSize(shown.width(), shown.height()), QSize(fit.width, fit.height));
}

// Transparent parts lie over the background asked for, in proportion to
// their alpha: a smooth alpha ramp stays a smooth ramp, neither blank nor a
// two-colour silhouette.
TEST(PictureAtSize, TransparentPartsLieOverTheBackground)
{
    TestDir dir;
    Bitmap32 ramp(256, 16);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.setPixel(x, y, uint32_t(x) << 24 | 0xFFFFFFu);
    const QString png = writePng(dir, "ramp.png", ramp);
    const QString webp = writeWebp(dir, "ramp.webp", ramp);
    const struct
    {
        QString file;
        QSize box;
        uint32_t background;
    } cases[] = {
        {png, {256, 16}, 0x000000},  {png, {128, 8}, 0x000000},  {png, {256, 16}, 0x2040A0},
        {webp, {256, 16}, 0x000000}, {webp, {128, 8}, 0x2040A0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.toStdString() << " " << c.box.width() << " "
                                        << std::hex << c.background);
        Bitmap32 shown;
        ASSERT_TRUE(PictureLoader::loadAtSize(c.file, c.box, c.background, shown));
        ASSERT_EQ(QSize(shown.width(), shown.height()), c.box);
        const int step = 256 / c.box.width();
        for (int x = 0; x < shown.width(); x += 8) {
            const uint32_t got = shown.pixel(x, shown.height() / 2);
            // The alpha of the source pixels under x, white over background.
            const int alpha = x * step + (step - 1) / 2;
            for (int ch = 0; ch < 3; ++ch) {
                const int under = TestPictures::channel(c.background, ch);
                const int expected = (255 * alpha + under * (255 - alpha)) / 255;
                EXPECT_NEAR(TestPictures::channel(got, ch), expected, 3) << "x " << x;
            }
            EXPECT_EQ(got >> 24, 0xFFu);
        }
    }
}

// A picture far larger than the box never has its whole frame decoded: with
// the budget for one frame below the picture's, a whole decode is refused,
// and the load at the box's size still gives the picture.
TEST(PictureAtSize, LargePictureNeverHasItsWholeFrameDecoded)
{
    TestDir dir;
    const struct
    {
        const char* name;
        std::function<QString()> write;
        QByteArray budgetMegabytes;
    } cases[] = {
        {"8000 x 6000 PNG",
         [&] {
             const QString path = dir.file("large.png");
             return Quarters::writePng(path, 8000, 6000) ? path : QString();
         },
         "64"},
        {"8000 x 6000 JPEG",
         [&] { return writeJpeg(dir, "large.jpg", Quarters::picture(8000, 6000)); }, "64"},
        {"3000 x 2000 WebP",
         [&] { return writeWebp(dir, "large.webp", Quarters::picture(3000, 2000), true); }, "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.write();
        ASSERT_FALSE(file.isEmpty());
        const Quarters::ScopedBudget budget(c.budgetMegabytes);
        Bitmap32 whole;
        EXPECT_FALSE(PictureLoader::loadFullSize(file, whole)) << "the budget does not bite";
        Bitmap32 shown;
        ASSERT_TRUE(PictureLoader::loadAtSize(file, {256, 237}, 0x000000, shown));
        EXPECT_EQ(QSize(shown.width(), shown.height()),
                  c.name[0] == '3' ? QSize(256, 171) : QSize(256, 192));
        Quarters::expectShown(shown, 24);
    }
}

// Only a load of a picture over 64 MB at full size hands freed memory back,
// once however the loading calls nest.
TEST(PictureAtSize, LargeLoadsReturnFreedMemoryOnce)
{
    TestDir dir;
    // 4200 x 4000 x 4 bytes: just over 64 MB.
    const QString large = writeJpeg(dir, "large.jpg", Quarters::picture(4200, 4000));
    const QString small = writeJpeg(dir, "small.jpg", Quarters::picture(400, 300));
    const struct
    {
        const char* name;
        std::function<bool(Bitmap32&)> load;
        uint64_t returns;
    } cases[] = {
        {"large at size",
         [&](Bitmap32& out) {
             return PictureLoader::loadAtSize(large, {256, 237}, 0, out);
         },
         1},
        {"large whole", [&](Bitmap32& out) { return PictureLoader::loadFullSize(large, out); }, 1},
        {"large resized",
         [&](Bitmap32& out) {
             return PictureLoader::loadResized(
                 large, [](int, int) { return QSize(640, 480); }, 0, out);
         },
         1},
        {"large for the pane",
         [&](Bitmap32& out) {
             return PictureLoader::loadImageToBitmap32(out, large, 256, 237, true);
         },
         1},
        {"small at size",
         [&](Bitmap32& out) {
             return PictureLoader::loadAtSize(small, {256, 237}, 0, out);
         },
         0},
        {"small whole", [&](Bitmap32& out) { return PictureLoader::loadFullSize(small, out); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = FreedMemory::returnCount();
        Bitmap32 out;
        ASSERT_TRUE(c.load(out));
        EXPECT_EQ(FreedMemory::returnCount() - before, c.returns);
    }
}
