#include "TestFiles.h"
#include "TestPictures.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"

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
