#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/ImageFit.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

Bitmap32 solid(int w, int h, uint32_t colour)
{
    Bitmap32 b(w, h);
    b.fill(colour);
    return b;
}

QString writeJpeg(const TestDir& dir, const QString& name, int w, int h)
{
    return dir.write(name, JpegEncoder::encode(solid(w, h, 0xFF336699u), 90));
}

QString writeBmp(const TestDir& dir, const QString& name, int w, int h)
{
    const QString path = dir.file(name);
    EXPECT_TRUE(BmpWriter::writeFile(solid(w, h, 0xFF112233u), path));
    return path;
}

} // namespace

TEST(ImageFit, Cases)
{
    struct Case
    {
        int sw, sh, bw, bh;
        ImageFit expected;
    };
    const Case cases[] = {
        {800, 600, 1024, 768, {800, 600, 112, 84, false}},
        {1600, 1200, 1024, 768, {1024, 768, 0, 0, true}}, // equal ratios: width binds
        {2000, 1000, 1024, 768, {1024, 512, 0, 128, true}},
        {1000, 3000, 1024, 768, {256, 768, 384, 0, true}},
        {0, 0, 100, 100, {1, 1, 49, 49, false}},
        {5000, 1, 100, 100, {100, 1, 0, 49, true}},
        {1, 5000, 100, 100, {1, 100, 49, 0, true}},
        {3000, 2000, 1280, 1024, {1280, 853, 0, 85, true}},
        {1024, 768, 1024, 768, {1024, 768, 0, 0, false}},
        // Only the height binds, 0.5 x 5 = 2.5 and 0.5 x 7 = 3.5: ties go to even.
        {5, 4, 10, 2, {2, 2, 4, 0, true}},
        {7, 4, 10, 2, {4, 2, 3, 0, true}},
        // Only the width binds, 0.5 x 5 = 2.5 again.
        {4, 5, 2, 10, {2, 2, 0, 4, true}},
        // Both too large and the height binds: 300 / 100 > 400 / 200.
        {400, 300, 200, 100, {133, 100, 33, 0, true}},
        // Odd leftovers truncate: (101 - 50) / 2 = 25.
        {100, 50, 101, 60, {100, 50, 0, 5, false}},
        // 101 / 200 x 100 comes out as exactly 50.5 in extended precision: even is 50.
        {200, 100, 101, 60, {101, 50, 0, 5, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " in " << c.bw << "x" << c.bh);
        const ImageFit fit = ImageFit::compute(c.sw, c.sh, c.bw, c.bh);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        EXPECT_EQ(fit.offsetX, c.expected.offsetX);
        EXPECT_EQ(fit.offsetY, c.expected.offsetY);
        EXPECT_EQ(fit.needsResize, c.expected.needsResize);
        EXPECT_LE(fit.width, std::max(c.bw, 1));
        EXPECT_LE(fit.height, std::max(c.bh, 1));
    }
}

TEST(ChooseJpegScale, Cases)
{
    struct Case
    {
        int w, h, wantedW, wantedH, scale;
    };
    const Case cases[] = {
        {1600, 1200, 800, 600, 1},   {1600, 1200, 1000, 1000, 0}, {4000, 3000, 185, 136, 3},
        {1600, 1200, 1600, 1200, 0}, {1600, 1200, 1599, 1200, 0}, {1600, 100, 400, 200, 2},
        {100, 1600, 200, 400, 2},    {1600, 1200, 320, 1200, 2},  {1600, 1200, 1600, 240, 2},
        {1200, 1200, 200, 200, 3},   {1400, 1400, 200, 200, 3},   {1000, 1000, 200, 200, 2},
        {1600, 1200, 0, 0, 3},
    };
    TestDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " wanted " << c.wantedW << "x" << c.wantedH);
        const QString path = writeJpeg(dir, "scale.jpg", c.w, c.h);
        JpegDecoder decoder;
        ASSERT_TRUE(decoder.openFile(path));
        decoder.setScale(PictureLoader::chooseJpegScale(decoder.width(), decoder.height(),
                                                        c.wantedW, c.wantedH));
        EXPECT_EQ(decoder.scale(), c.scale);
    }
}

TEST(LoadImageToBitmap32, JpegByExtensionInAnyCase)
{
    TestDir dir;
    const QByteArray jpeg = JpegEncoder::encode(solid(1600, 1200, 0xFF808080u), 80);
    for (const char* name : {"a.JPG", "b.jpe", "c.JpEg", "d.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.write(QString::fromLatin1(name), jpeg);
        Bitmap32 bitmap;
        EXPECT_TRUE(PictureLoader::loadImageToBitmap32(bitmap, path, 800, 600, true));
        // Reduced to half: only the JPEG path scales.
        EXPECT_EQ(bitmap.width(), 800);
        EXPECT_EQ(bitmap.height(), 600);
        EXPECT_TRUE(PictureLoader::loadImageToBitmap32(bitmap, path, 800, 600, false));
        EXPECT_EQ(bitmap.width(), 1600);
    }
}

// A failed JPEG is reported; a failed picture of any other kind is not. In
// both cases the bitmap keeps what it had.
TEST(LoadImageToBitmap32, FailuresKeepTheBitmap)
{
    TestDir dir;
    const QByteArray jpeg = JpegEncoder::encode(solid(64, 64, 0xFF808080u), 80);
    const QString goodBmp = writeBmp(dir, "good.bmp", 30, 20);
    const QByteArray bmp = TestDir::read(goodBmp);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool expected;
        bool loads = false; // the content is a picture, whatever the name
    };
    const Case cases[] = {
        {"damaged.jpg", jpeg.left(jpeg.size() / 2), false},
        {"notjpeg.jpeg", QByteArray("plain text"), false},
        {"missing.jpg", QByteArray(), false},
        {"damaged.bmp", bmp.left(bmp.size() - 100), true},
        {"text.bmp", QByteArray("plain text"), true},
        {"missing.bmp", QByteArray(), true},
        {"text.png", QByteArray("plain text"), true},
        {"picture.png", jpeg, true, true},
        {"picture.emf", jpeg, true, true},
        {"noextension", jpeg, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.bytes.isEmpty() ? dir.file(QString::fromLatin1(c.name))
                                               : dir.write(QString::fromLatin1(c.name), c.bytes);
        Bitmap32 bitmap = solid(3, 2, 0xFFABCDEFu);
        EXPECT_EQ(PictureLoader::loadImageToBitmap32(bitmap, path, 10, 10, true), c.expected);
        if (c.loads) {
            EXPECT_EQ(bitmap.width(), 8); // reduced to an eighth
            continue;
        }
        EXPECT_EQ(bitmap.width(), 3);
        EXPECT_EQ(bitmap.pixel(2, 1), 0xFFABCDEFu);
    }
    Bitmap32 bitmap;
    EXPECT_TRUE(PictureLoader::loadImageToBitmap32(bitmap, goodBmp, 10, 10, true));
    EXPECT_EQ(bitmap.width(), 30); // a bitmap is never reduced
}

TEST(LoadFullSize, ByContent)
{
    TestDir dir;
    const QByteArray jpeg = JpegEncoder::encode(solid(40, 30, 0xFF808080u), 80);
    struct Case
    {
        QString path;
        int width; // 0: no picture
    };
    const Case cases[] = {
        {dir.write("a.jpe", jpeg), 40},    {dir.write("b.JPG", jpeg), 40},
        {writeBmp(dir, "c.BMP", 9, 7), 9}, {dir.write("d.png", jpeg), 40},
        {dir.write("e.wmf", jpeg), 40},    {dir.write("f.jpg", jpeg.left(100)), 0},
        {dir.file("missing.jpg"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Bitmap32 picture;
        const bool loaded = PictureLoader::loadFullSize(c.path, picture);
        if (c.width == 0) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(picture.isEmpty());
        } else {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(picture.width(), c.width);
        }
    }
}
