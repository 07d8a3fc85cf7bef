#pragma once

#include "graphics/Bitmap32.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <vector>

// Pictures of four flat quarters, for the tests of loads at a smaller size:
// a picture shown turned, mirrored or cut shows it, and a large one is
// quick to write.
namespace Quarters {

constexpr uint32_t kColours[4] = {0xFFE02020u, 0xFF20E020u, 0xFF2020E0u, 0xFFE0E0E0u};

inline uint32_t colourAt(int x, int y, int width, int height)
{
    return kColours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
}

inline Bitmap32 picture(int width, int height)
{
    Bitmap32 b;
    b.setSizeUninitialized(width, height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = b.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = colourAt(x, y, width, height);
    }
    return b;
}

// Written a row at a time: the test itself never holds a large frame.
inline bool writePng(const QString& path, int width, int height)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(path), "wb"),
                                               std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y, width, height);
            row[size_t(x) * 3] = png_byte(c >> 16);
            row[size_t(x) * 3 + 1] = png_byte(c >> 8);
            row[size_t(x) * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The budget of one frame lowered for the life of the object: a decode of
// the whole frame of a larger picture is refused.
class ScopedBudget
{
public:
    explicit ScopedBudget(const QByteArray& megabytes)
    {
        qputenv("ZINTARA_PICTURE_BUDGET_MB", megabytes);
    }
    ~ScopedBudget() { qunsetenv("ZINTARA_PICTURE_BUDGET_MB"); }
};

inline int channelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
    return worst;
}

// The centre of each quarter of a loaded picture holds that quarter's colour.
inline void expectShown(const Bitmap32& shown, int tolerance)
{
    const int w = shown.width(), h = shown.height();
    const int xs[] = {w / 4, w * 3 / 4};
    const int ys[] = {h / 4, h * 3 / 4};
    for (int q = 0; q < 4; ++q) {
        const uint32_t got = shown.pixel(xs[q % 2], ys[q / 2]);
        EXPECT_LE(channelDistance(got, kColours[q]), tolerance)
            << "quarter " << q << ": " << std::hex << got;
        EXPECT_EQ(got >> 24, 0xFFu) << "quarter " << q;
    }
}

} // namespace Quarters
