#include "graphics/codecs/BmpReader.h"

#include "BmpBytes.h"
#include "graphics/Bitmap32.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // top row first
    uint32_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

struct Case
{
    std::string name;
    QByteArray file;
    Picture expected;
    int bitCount;
};

uint8_t scaleBits(uint32_t v, int bits)
{
    const uint32_t max = (1u << bits) - 1;
    return uint8_t((v * 255 + max / 2) / max);
}

// Rows bottom-up unless topDown; each row produced by writeRow(y) and padded.
void writeRows(BmpBytes& b, int height, bool topDown, const std::function<void(int)>& writeRow)
{
    b.pixelsStart();
    for (int r = 0; r < height; ++r) {
        const qsizetype start = b.bytes.size();
        writeRow(topDown ? r : height - 1 - r);
        b.padRow(start);
    }
    b.finish();
}

Case paletteCase(int bits, uint32_t colorsUsed)
{
    const int w = 5, h = 3;
    const int entries = colorsUsed ? int(colorsUsed) : 1 << bits;
    std::vector<uint32_t> pal;
    for (int i = 0; i < entries; ++i)
        pal.push_back(uint32_t(i * 0x0F0D0B + 0x102030) & 0xFFFFFF);
    auto index = [&](int x, int y) { return (x * 37 + y * 11) % entries; };
    BmpBytes b;
    b.infoHeader(w, h, bits, 0, colorsUsed);
    b.palette(pal);
    writeRows(b, h, false, [&](int y) {
        uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < w; ++x) {
            acc = (acc << bits) | uint32_t(index(x, y));
            filled += bits;
            if (filled == 8) {
                b.u8(uint8_t(acc));
                acc = 0;
                filled = 0;
            }
        }
        if (filled)
            b.u8(uint8_t(acc << (8 - filled)));
    });
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(kOpaque | pal[size_t(index(x, y))]);
    return {"palette" + std::to_string(bits) + "_used" + std::to_string(colorsUsed), b.bytes, p,
            bits};
}

Case coreCase(int bits)
{
    const int w = 3, h = 2;
    const std::vector<uint32_t> pal = {0x112233, 0x445566, 0x778899};
    BmpBytes b;
    b.coreHeader(w, h, bits);
    if (bits == 8)
        b.palette(pal, true);
    Picture p{w, h, {}};
    auto colour = [&](int x, int y) { return pal[size_t((x + y) % 3)]; };
    writeRows(b, h, false, [&](int y) {
        for (int x = 0; x < w; ++x) {
            if (bits == 8) {
                b.u8(uint8_t((x + y) % 3));
            } else {
                const uint32_t c = colour(x, y);
                b.u8(uint8_t(c));
                b.u8(uint8_t(c >> 8));
                b.u8(uint8_t(c >> 16));
            }
        }
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(kOpaque | colour(x, y));
    return {"core" + std::to_string(bits), b.bytes, p, bits};
}

Case trueColourCase(const std::string& name, int bits, bool topDown)
{
    const int w = 5, h = 3;
    BmpBytes b;
    b.infoHeader(w, topDown ? -h : h, bits, 0);
    Picture p{w, h, {}};
    auto rgb = [](int x, int y) {
        return (uint32_t(x * 50) << 16) | (uint32_t(y * 100) << 8) | uint32_t(255 - x * 40);
    };
    writeRows(b, h, topDown, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgb(x, y);
            b.u8(uint8_t(c));
            b.u8(uint8_t(c >> 8));
            b.u8(uint8_t(c >> 16));
            if (bits == 32)
                b.u8(0x5A); // unused byte: must not become alpha
        }
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(kOpaque | rgb(x, y));
    return {name, b.bytes, p, bits};
}

// 16 bits: 5-5-5 without masks, or the masks given with a 40-byte header.
// markedFields: compression says bit fields but no masks follow, as some
// writers do; the plain 5-5-5 layout is meant.
Case sixteenCase(const std::string& name, bool fields565, bool markedFields = false)
{
    const int w = 5, h = 3;
    BmpBytes b;
    b.infoHeader(w, h, 16, fields565 || markedFields ? 3 : 0);
    if (fields565) {
        b.u32(0xF800);
        b.u32(0x07E0);
        b.u32(0x001F);
    }
    const int gBits = fields565 ? 6 : 5;
    auto parts = [&](int x, int y) {
        return std::array<uint32_t, 3>{uint32_t(x * 6), uint32_t(y * (fields565 ? 20 : 10)),
                                       uint32_t(31 - x * 3)};
    };
    writeRows(b, h, false, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const auto c = parts(x, y);
            const uint16_t v = fields565 ? uint16_t((c[0] << 11) | (c[1] << 5) | c[2])
                                         : uint16_t((c[0] << 10) | (c[1] << 5) | c[2]);
            b.u16(v);
        }
    });
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = parts(x, y);
            p.pixels.push_back(kOpaque | (uint32_t(scaleBits(c[0], 5)) << 16) |
                               (uint32_t(scaleBits(c[1], gBits)) << 8) | scaleBits(c[2], 5));
        }
    return {name, b.bytes, p, 16};
}

// 32 bits with masks in a V5 header: red in the low byte, alpha on top.
Case fields32Case()
{
    const int w = 3, h = 2;
    BmpBytes b;
    b.infoHeader(w, h, 32, 3, 0, 124);
    b.headerTail(124, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000});
    auto channels = [](int x, int y) {
        return std::array<uint8_t, 4>{uint8_t(10 + x), uint8_t(20 + y), uint8_t(30 + x * y),
                                      uint8_t(x * 100)};
    };
    writeRows(b, h, false, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const auto c = channels(x, y); // r, g, b, a in mask order
            b.u8(c[0]);
            b.u8(c[1]);
            b.u8(c[2]);
            b.u8(c[3]);
        }
    });
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = channels(x, y);
            p.pixels.push_back((uint32_t(c[3]) << 24) | (uint32_t(c[0]) << 16) |
                               (uint32_t(c[1]) << 8) | c[2]);
        }
    return {"fields32_v5_alpha", b.bytes, p, 32};
}

std::vector<uint32_t> rlePalette()
{
    std::vector<uint32_t> pal;
    for (int i = 0; i < 16; ++i)
        pal.push_back(uint32_t(0x010203 * (i + 1) * 7) & 0xFFFFFF);
    return pal;
}

Picture fromIndexes(int w, int h, const std::vector<int>& indexes)
{
    const auto pal = rlePalette();
    Picture p{w, h, {}};
    for (int i : indexes)
        p.pixels.push_back(kOpaque | pal[size_t(i)]);
    return p;
}

Case rle8Case()
{
    BmpBytes b;
    b.infoHeader(6, 3, 8, 1, 16);
    b.palette(rlePalette());
    b.pixelsStart();
    for (int v : {3, 1, 0, 3, 2, 3, 4, 0, 0, 0}) // run, absolute (padded), end of line
        b.u8(uint8_t(v));
    for (int v : {2, 5, 0, 2, 2, 1, 2, 6, 0, 1}) // run, delta right 2 up 1, run, end
        b.u8(uint8_t(v));
    b.finish();
    return {"rle8", b.bytes,
            fromIndexes(6, 3, {0, 0, 0, 0, 6, 6, 5, 5, 0, 0, 0, 0, 1, 1, 1, 2, 3, 4}), 8};
}

Case rle4Case()
{
    BmpBytes b;
    b.infoHeader(5, 2, 4, 2, 16);
    b.palette(rlePalette());
    b.pixelsStart();
    for (int v : {5, 0x12, 0, 0}) // alternating run, end of line
        b.u8(uint8_t(v));
    for (int v : {0, 5, 0x34, 0x56, 0x70, 0, 0, 1}) // absolute 5 nibbles, padded; end
        b.u8(uint8_t(v));
    b.finish();
    return {"rle4", b.bytes, fromIndexes(5, 2, {3, 4, 5, 6, 7, 1, 2, 1, 2, 1}), 4};
}

std::vector<Case> allCases()
{
    return {paletteCase(1, 0),
            paletteCase(4, 0),
            paletteCase(8, 0),
            paletteCase(8, 4),
            coreCase(8),
            coreCase(24),
            sixteenCase("rgb555", false),
            sixteenCase("fields565", true),
            sixteenCase("fields_without_masks", false, true),
            trueColourCase("rgb24_bottom_up", 24, false),
            trueColourCase("rgb24_top_down", 24, true),
            trueColourCase("rgb32_unused_byte", 32, false),
            trueColourCase("rgb32_top_down", 32, true),
            fields32Case(),
            rle8Case(),
            rle4Case()};
}

bool readBytes(const QByteArray& file, Bitmap32& out)
{
    return BmpReader::read(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()),
                           out);
}

} // namespace

TEST(BmpReader, DecodesEveryDepthAndLayout)
{
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name);
        Bitmap32 bitmap;
        ASSERT_TRUE(readBytes(c.file, bitmap));
        ASSERT_EQ(bitmap.width(), c.expected.width);
        ASSERT_EQ(bitmap.height(), c.expected.height);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                ASSERT_EQ(bitmap.pixel(x, y), c.expected.at(x, y)) << "at " << x << "," << y;

        const auto info = BmpReader::readInfo(reinterpret_cast<const uint8_t*>(c.file.constData()),
                                              size_t(c.file.size()));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->bitCount, c.bitCount);
    }
}

// Every prefix of every valid file either decodes or fails cleanly; cut in
// the pixels of an uncompressed file it fails. ASan checks the reads.
TEST(BmpReader, TruncatedFilesNeverReadPastTheirEnd)
{
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name);
        const bool runLength = c.name.rfind("rle", 0) == 0;
        for (qsizetype n = 0; n < c.file.size(); ++n) {
            const QByteArray cut = c.file.left(n);
            // A copy on the heap of exactly n bytes, so a read past it is caught.
            std::vector<uint8_t> exact(cut.begin(), cut.end());
            Bitmap32 bitmap(1, 1);
            bitmap.setPixel(0, 0, 0x12345678);
            const bool ok = BmpReader::read(exact.data(), exact.size(), bitmap);
            if (!ok) {
                EXPECT_EQ(bitmap.width(), 1);
                EXPECT_EQ(bitmap.pixel(0, 0), 0x12345678u);
            } else {
                // Only the last row's padding, or run-length data, may be missing.
                EXPECT_TRUE(runLength || n >= c.file.size() - 3) << "decoded a file cut at " << n;
            }
        }
    }
}

TEST(BmpReader, RejectsImpossibleHeaders)
{
    struct Bad
    {
        const char* name;
        std::function<void(BmpBytes&)> build;
    };
    const std::vector<Bad> cases = {
        {"wrong magic",
         [](BmpBytes& b) {
             b.infoHeader(2, 2, 24, 0);
             b.bytes[0] = 'X';
         }},
        {"zero width", [](BmpBytes& b) { b.infoHeader(0, 2, 24, 0); }},
        {"zero height", [](BmpBytes& b) { b.infoHeader(2, 0, 24, 0); }},
        {"negative width", [](BmpBytes& b) { b.infoHeader(-2, 2, 24, 0); }},
        {"bit count 7", [](BmpBytes& b) { b.infoHeader(2, 2, 7, 0); }},
        {"rle8 at 24 bits", [](BmpBytes& b) { b.infoHeader(2, 2, 24, 1); }},
        {"rle top-down", [](BmpBytes& b) { b.infoHeader(2, -2, 8, 1); }},
        {"embedded jpeg", [](BmpBytes& b) { b.infoHeader(2, 2, 24, 4); }},
        {"header size 1000000", [](BmpBytes& b) { b.infoHeader(2, 2, 24, 0, 0, 1000000); }},
        {"100000 x 100000", [](BmpBytes& b) { b.infoHeader(100000, 100000, 8, 1); }},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        BmpBytes b;
        c.build(b);
        for (int i = 0; i < 64; ++i)
            b.u8(0x11);
        b.pixelsStart();
        b.finish();
        Bitmap32 bitmap(2, 1);
        EXPECT_FALSE(readBytes(b.bytes, bitmap));
        EXPECT_EQ(bitmap.width(), 2);
    }
}

// Runs that overshoot the row and moves past the last row are clipped: the
// decode succeeds without writing outside the picture.
TEST(BmpReader, RunLengthOvershootIsClipped)
{
    BmpBytes b;
    b.infoHeader(4, 2, 8, 1, 16);
    b.palette(rlePalette());
    b.pixelsStart();
    for (int v : {255, 3, 0, 6, 1, 2, 3, 4, 5, 6, 0, 2, 200, 200, 9, 9})
        b.u8(uint8_t(v));
    b.finish();
    Bitmap32 bitmap;
    ASSERT_TRUE(readBytes(b.bytes, bitmap));
    const Picture expected = fromIndexes(4, 2, {0, 0, 0, 0, 3, 3, 3, 3});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), expected.at(x, y)) << x << "," << y;
}
