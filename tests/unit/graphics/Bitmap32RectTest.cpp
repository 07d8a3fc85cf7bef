#include "graphics/Bitmap32.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A bitmap whose every pixel names its place: 0xff000000 | x << 8 | y.
Bitmap32 numbered(int width, int height)
{
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, 0xff000000u | uint32_t(x) << 8 | uint32_t(y));
    return bitmap;
}

// The bitmap's pixels a row per line, "." for the untouched 0.
std::string rows(const Bitmap32& bitmap)
{
    std::string text;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const uint32_t p = bitmap.pixel(x, y);
            text += p == 0 ? std::string(".")
                           : std::to_string((p >> 8) & 0xff) + std::to_string(p & 0xff);
            text += ' ';
        }
        text += '|';
    }
    return text;
}

} // namespace

TEST(Bitmap32Rect, CopiesTheRectangleAndLeavesOutWhatFallsOutsideEitherBitmap)
{
    struct Case
    {
        const char* name;
        int x, y, width, height, toX, toY;
        const char* expected; // the 4 x 3 target after the copy from a 3 x 3 source
    };
    const Case cases[] = {
        {"whole source at the corner", 0, 0, 3, 3, 0, 0, "00 10 20 . |01 11 21 . |02 12 22 . |"},
        {"a part moved", 1, 1, 2, 1, 0, 2, ". . . . |. . . . |11 21 . . |"},
        {"hanging over the right and bottom", 0, 0, 3, 3, 2, 1, ". . . . |. . 00 10 |. . 01 11 |"},
        {"hanging over the left and top", 0, 0, 3, 3, -2, -1, "21 . . . |22 . . . |. . . . |"},
        {"a rectangle larger than the source", -5, -5, 50, 50, -4, -5,
         ". 00 10 20 |. 01 11 21 |. 02 12 22 |"},
        {"wholly outside the target", 0, 0, 3, 3, 4, 0, ". . . . |. . . . |. . . . |"},
        {"far outside, where 32 bits would wrap", 0, 0, 3, 3, 2147483647, -2147483647 - 1,
         ". . . . |. . . . |. . . . |"},
        {"empty rectangle", 0, 0, 0, 3, 0, 0, ". . . . |. . . . |. . . . |"},
    };
    const Bitmap32 source = numbered(3, 3);
    for (const Case& c : cases) {
        Bitmap32 target(4, 3);
        target.copyRect(source, c.x, c.y, c.width, c.height, c.toX, c.toY);
        EXPECT_EQ(rows(target), c.expected) << c.name;
    }
}

TEST(Bitmap32Rect, CutKeepsThePartWithinTheBitmap)
{
    struct Case
    {
        const char* name;
        int x, y, width, height;
        int expectedWidth, expectedHeight;
        const char* expected;
    };
    const Case cases[] = {
        {"the middle", 1, 1, 2, 1, 2, 1, "11 21 |"},
        {"the whole", 0, 0, 3, 2, 3, 2, "00 10 20 |01 11 21 |"},
        {"past the right and bottom", 2, 1, 5, 5, 1, 1, "21 |"},
        {"before the left and top", -1, -1, 2, 2, 1, 1, "00 |"},
        {"outside", 5, 0, 2, 2, 0, 0, ""},
        {"a negative size", 1, 1, -2, 1, 0, 0, ""},
    };
    const Bitmap32 source = numbered(3, 2);
    for (const Case& c : cases) {
        const Bitmap32 part = source.cut(c.x, c.y, c.width, c.height);
        EXPECT_EQ(part.width(), c.expectedWidth) << c.name;
        EXPECT_EQ(part.height(), c.expectedHeight) << c.name;
        EXPECT_EQ(rows(part), c.expected) << c.name;
    }
}
