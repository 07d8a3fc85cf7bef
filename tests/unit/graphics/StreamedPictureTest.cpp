#include "TestFiles.h"
#include "TestPictures.h"
#include "TestTiff.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QImage>
#include <QImageWriter>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// What the whole-frame way gives: the full decode, then one resize.
Bitmap32 wholeFrame(const QString& file, QSize target, int filter)
{
    Bitmap32 full;
    EXPECT_TRUE(PictureLoader::loadFullSize(file, full, false));
    if (PictureLoader::shrinksToHalf(full.width(), full.height(), target)) {
        EXPECT_TRUE(PictureLoader::loadFullSize(file, full, true));
    }
    if (target == QSize(full.width(), full.height()))
        return full;
    return Resampler::resized(full, target.width(), target.height(), filter);
}

bool sameBytes(const Bitmap32& a, const Bitmap32& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.bits(), b.bits(), a.pixelCount() * 4) == 0;
}

} // namespace

TEST(StreamedPicture, JpegGivesTheWholeFramePixelsForEveryFilterAndSize)
{
    TestDir dir;
    struct Case
    {
        QSize picture, target;
    } cases[] = {
        {{97, 61}, {97, 61}}, {{97, 61}, {48, 30}}, {{97, 61}, {60, 40}},   {{97, 61}, {1, 1}},
        {{97, 61}, {97, 1}},  {{97, 61}, {1, 61}},  {{97, 61}, {200, 130}}, {{97, 61}, {33, 61}},
        {{1, 1}, {1, 1}},     {{1, 1}, {5, 3}},     {{1, 50}, {1, 7}},      {{50, 1}, {7, 1}},
        {{64, 48}, {16, 12}},
    };
    for (const Case& c : cases) {
        const QString file = dir.write(
            QString("p%1x%2.jpg").arg(c.picture.width()).arg(c.picture.height()),
            JpegEncoder::encode(TestPictures::gradient(c.picture.width(), c.picture.height()), 90));
        for (int filter = 0; filter <= 5; ++filter) {
            SCOPED_TRACE(testing::Message()
                         << c.picture.width() << "x" << c.picture.height() << " -> "
                         << c.target.width() << "x" << c.target.height() << " filter " << filter);
            QSize asked;
            Bitmap32 streamed;
            ASSERT_TRUE(PictureLoader::loadResized(
                file,
                [&](int w, int h) {
                    asked = QSize(w, h);
                    return c.target;
                },
                filter, streamed));
            EXPECT_EQ(asked, c.picture) << "the size comes from the file";
            EXPECT_TRUE(sameBytes(streamed, wholeFrame(file, c.target, filter)));
        }
    }
}

TEST(StreamedPicture, DamagedJpegFailsAndKeepsTheBitmap)
{
    TestDir dir;
    const QByteArray whole = JpegEncoder::encode(TestPictures::gradient(120, 90), 90);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", whole.left(whole.size() * 2 / 3)},
        {"headerOnly", whole.left(600)},
        {"notJpeg", QByteArray(500, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.write(QString(c.name) + ".jpg", c.bytes);
        for (const QSize target : {QSize(30, 20), QSize(120, 90)}) {
            Bitmap32 out(2, 2);
            out.fill(0x12345678u);
            EXPECT_FALSE(PictureLoader::loadResized(
                file, [&](int, int) { return target; }, 4, out));
            ASSERT_EQ(out.width(), 2);
            EXPECT_EQ(out.pixel(1, 1), 0x12345678u);
        }
    }
}

TEST(StreamedPicture, BitmapFilesGiveTheWholeFramePixels)
{
    TestDir dir;
    const QString file = dir.file("noise.bmp");
    ASSERT_TRUE(BmpWriter::writeFile(TestPictures::noise(41, 29, 5), file));
    for (const QSize target : {QSize(41, 29), QSize(13, 9), QSize(80, 3)}) {
        Bitmap32 streamed;
        ASSERT_TRUE(PictureLoader::loadResized(
            file, [&](int, int) { return target; }, 3, streamed));
        EXPECT_TRUE(sameBytes(streamed, wholeFrame(file, target, 3)));
    }
}

// A PNG is resampled row by row as it is read, its transparent parts over
// black; an interlaced one (its rows come in passes) goes whole. Both must
// give what the whole picture, laid over black and resized, gives.
TEST(StreamedPicture, PngGivesTheWholeFramePixelsOverBlack)
{
    TestDir dir;
    Bitmap32 picture = TestPictures::noise(57, 31, 9);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (picture.pixel(x, y) & 0xFFFFFFu) | uint32_t(x * 4) << 24);
    const QImage image(reinterpret_cast<const uchar*>(picture.bits()), picture.width(),
                       picture.height(), picture.width() * 4, QImage::Format_ARGB32);
    const QString plain = dir.file("plain.png");
    const QString interlaced = dir.file("interlaced.png");
    ASSERT_TRUE(image.save(plain));
    {
        QImageWriter writer(interlaced);
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(image));
    }
    for (const QString& file : {plain, interlaced}) {
        for (const QSize target : {QSize(57, 31), QSize(20, 11), QSize(120, 7)}) {
            SCOPED_TRACE(testing::Message() << file.toStdString() << " -> " << target.width() << "x"
                                            << target.height());
            Bitmap32 streamed;
            ASSERT_TRUE(PictureLoader::loadResized(
                file, [&](int, int) { return target; }, 4, streamed));
            Bitmap32 full;
            ASSERT_TRUE(PictureLoader::loadFullSize(file, full));
            flattenOver(full, 0x000000);
            const Bitmap32 expected =
                target == QSize(full.width(), full.height())
                    ? full
                    : Resampler::resized(full, target.width(), target.height(), 4);
            EXPECT_TRUE(sameBytes(streamed, expected));
        }
    }
    const QByteArray whole = TestDir::read(plain);
    const QString cut = dir.write("cut.png", whole.left(whole.size() * 2 / 3));
    Bitmap32 out(2, 2);
    out.fill(0x12345678u);
    EXPECT_FALSE(PictureLoader::loadResized(
        cut, [](int, int) { return QSize(20, 11); }, 4, out));
    EXPECT_EQ(out.pixel(1, 1), 0x12345678u);
}

// A TIFF stored upright is read a strip (or a row of tiles) at a time and
// resampled as it comes; whatever its layout, it must give what the whole
// picture, laid over black and resized, gives. One cut short fails and
// leaves the target alone.
TEST(StreamedPicture, TiffGivesTheWholeFramePixelsInEveryLayout)
{
    TestDir dir;
    Bitmap32 picture = TestPictures::noise(57, 31, 4);
    const struct
    {
        const char* name;
        TestTiff::Layout layout;
    } layouts[] = {
        {"strips of 7 rows", {7, 0, COMPRESSION_NONE, true}},
        {"one strip, LZW", {31, 0, COMPRESSION_LZW, true}},
        {"single rows, opaque", {1, 0, COMPRESSION_ADOBE_DEFLATE, false}},
        {"tiles of 16", {0, 16, COMPRESSION_ADOBE_DEFLATE, true}},
    };
    for (const auto& l : layouts) {
        const QString file = dir.file(QString::fromLatin1(l.name) + ".tif");
        ASSERT_TRUE(TestTiff::write(file, picture, l.layout));
        Bitmap32 full;
        ASSERT_TRUE(PictureLoader::loadFullSize(file, full));
        flattenOver(full, 0x000000);
        for (const QSize target : {QSize(57, 31), QSize(20, 11), QSize(120, 7)}) {
            SCOPED_TRACE(testing::Message() << l.name << " -> " << target.width() << "x"
                                            << target.height());
            Bitmap32 streamed;
            ASSERT_TRUE(PictureLoader::loadResized(
                file, [&](int, int) { return target; }, 4, streamed));
            const Bitmap32 expected =
                target == QSize(full.width(), full.height())
                    ? full
                    : Resampler::resized(full, target.width(), target.height(), 4);
            EXPECT_TRUE(sameBytes(streamed, expected));
        }
    }
    // Cut in the middle of its pixels (the directory comes first here).
    const QString whole = dir.file("strips of 7 rows.tif");
    const QByteArray bytes = TestDir::read(whole);
    const QString cut = dir.write("cut.tif", bytes.left(bytes.size() / 2));
    Bitmap32 out(2, 2);
    out.fill(0x12345678u);
    EXPECT_FALSE(PictureLoader::loadResized(
        cut, [](int, int) { return QSize(20, 11); }, 4, out));
    EXPECT_EQ(out.pixel(1, 1), 0x12345678u);
}
