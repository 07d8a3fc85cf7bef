#include "graphics/codecs/JpegDecoder.h"
#include "graphics/codecs/PictureCodecs.h"

#include "TestPictures.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "graphics/Resampler.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

const uint8_t* data(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

} // namespace

TEST(JpegDecoder, DecodesAtEachScaleWithSidesRoundedUp)
{
    const Bitmap32 source = TestPictures::gradient(203, 97);
    const QByteArray jpeg = JpegEncoder::encode(source, 95);
    ASSERT_FALSE(jpeg.isEmpty());
    struct Case
    {
        int scale, width, height;
    };
    for (const Case c : {Case{0, 203, 97}, Case{1, 102, 49}, Case{2, 51, 25}, Case{3, 26, 13}}) {
        SCOPED_TRACE(c.scale);
        JpegDecoder decoder;
        ASSERT_TRUE(decoder.openMemory(data(jpeg), size_t(jpeg.size())));
        EXPECT_EQ(decoder.width(), 203);
        EXPECT_EQ(decoder.height(), 97);
        decoder.setScale(c.scale);
        EXPECT_EQ(decoder.scaledWidth(), c.width);
        Bitmap32 out;
        ASSERT_TRUE(decoder.decode(out));
        EXPECT_EQ(out.width(), c.width);
        EXPECT_EQ(out.height(), c.height);
    }
}

TEST(JpegDecoder, FullSizePixelsMatchTheSourceAndAreOpaque)
{
    // Flat blocks on the 16-pixel grid of the encoder's colour subsampling,
    // each with different red, green and blue.
    Bitmap32 source(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y,
                            0xFF000000u | uint32_t(x / 16 * 70) << 16 |
                                uint32_t(y / 16 * 100) << 8 | uint32_t(250 - x / 16 * 50));
    const QByteArray jpeg = JpegEncoder::encode(source, 98);
    JpegDecoder decoder;
    ASSERT_TRUE(decoder.openMemory(data(jpeg), size_t(jpeg.size())));
    Bitmap32 out;
    ASSERT_TRUE(decoder.decode(out));
    // B, G, R in their places: a swapped channel would be off by up to 255.
    // Block interiors only: upsampled colour blurs across block edges.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (x % 16 >= 4 && x % 16 < 12 && y % 16 >= 4 && y % 16 < 12) {
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(TestPictures::channel(out.pixel(x, y), c),
                                TestPictures::channel(source.pixel(x, y), c), 6)
                        << x << "," << y << " channel " << c;
            }
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(out.pixel(x, y) >> 24, 0xFFu);
}

// Damaged data is a clean false and the bitmap keeps its picture: a file
// cut anywhere, bytes overwritten in the entropy data, or no JPEG at all.
TEST(JpegDecoder, DamagedDataFailsAndKeepsTheBitmap)
{
    const QByteArray jpeg = JpegEncoder::encode(TestPictures::gradient(96, 64), 90);
    std::vector<QByteArray> damaged;
    for (qsizetype n :
         {qsizetype(0), qsizetype(2), qsizetype(100), jpeg.size() / 2, jpeg.size() - 40})
        damaged.push_back(jpeg.left(n));
    QByteArray scribbled = jpeg;
    for (qsizetype i = scribbled.size() / 2; i < scribbled.size() / 2 + 64; ++i)
        scribbled[i] = char(0xFF);
    damaged.push_back(scribbled);
    damaged.push_back(QByteArray("GIF89a and then nothing useful at all", 37));

    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> exact(damaged[i].begin(), damaged[i].end());
        Bitmap32 bitmap(1, 1);
        bitmap.setPixel(0, 0, 0xCAFEBABE);
        JpegDecoder decoder;
        const bool opened = decoder.openMemory(exact.data(), exact.size());
        EXPECT_FALSE(opened && decoder.decode(bitmap));
        EXPECT_EQ(bitmap.width(), 1);
        EXPECT_EQ(bitmap.pixel(0, 0), 0xCAFEBABEu);
    }
}

TEST(JpegDecoder, DecodesOnlyOncePerOpen)
{
    const QByteArray jpeg = JpegEncoder::encode(TestPictures::gradient(16, 16), 90);
    JpegDecoder decoder;
    ASSERT_TRUE(decoder.openMemory(data(jpeg), size_t(jpeg.size())));
    Bitmap32 out;
    EXPECT_TRUE(decoder.decode(out));
    EXPECT_FALSE(decoder.decode(out));
    EXPECT_EQ(out.width(), 16);
}

TEST(JpegDecoder, WithoutChromaSmoothingTheFullPictureStaysClose)
{
    // What the wallpaper's shrinking decode gives up: only the smoothing of
    // the colour planes, which a shrink to half the size takes away anyway.
    const QByteArray jpeg = JpegEncoder::encode(TestPictures::gradient(203, 97), 90);
    Bitmap32 smooth, plain;
    JpegDecoder a, b;
    ASSERT_TRUE(a.openMemory(data(jpeg), size_t(jpeg.size())));
    ASSERT_TRUE(b.openMemory(data(jpeg), size_t(jpeg.size())));
    b.setSmoothChroma(false);
    ASSERT_TRUE(a.decode(smooth));
    ASSERT_TRUE(b.decode(plain));
    ASSERT_EQ(plain.width(), 203);
    ASSERT_EQ(plain.height(), 97);
    const auto worst = [](const Bitmap32& p, const Bitmap32& q) {
        int w = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                for (int shift : {0, 8, 16})
                    w = std::max(w, std::abs(int((p.pixel(x, y) >> shift) & 0xff) -
                                             int((q.pixel(x, y) >> shift) & 0xff)));
        return w;
    };
    EXPECT_GT(worst(smooth, plain), 0); // the option reached the decoder
    EXPECT_LE(worst(Resampler::resized(smooth, 101, 48, 4), Resampler::resized(plain, 101, 48, 4)),
              6);
}

TEST(JpegCodec, CoveringScaleIsTheSmallestThatStillCovers)
{
    const struct
    {
        int w, h, needW, needH, scale;
    } cases[] = {
        {4000, 3000, 128, 96, 3},                         // 500 x 375
        {6000, 4000, 128, 86, 3}, {640, 480, 128, 96, 2}, // 160 x 120; an eighth would be 80 x 60
        {1000, 750, 128, 96, 2},                          // 250 x 188; an eighth is 125 x 94
        {1024, 768, 128, 96, 3},                          // exactly 128 x 96
        {1025, 769, 128, 96, 3},                          // sides rounded up
        {200, 150, 128, 96, 0},                           // a half is 100 x 75
        {120, 90, 120, 90, 0},    {8000, 100, 128, 2, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JpegCodec::coveringScale(c.w, c.h, c.needW, c.needH), c.scale)
            << c.w << "x" << c.h;
}
