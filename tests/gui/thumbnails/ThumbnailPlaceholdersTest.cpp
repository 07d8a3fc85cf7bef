#include "thumbnails/ThumbnailPlaceholders.h"

#include <gtest/gtest.h>

namespace {

// The leftmost column with ink in rows [top, bottom), or -1.
int leftmostInk(const QImage& image, int top, int bottom)
{
    int left = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255) && (left < 0 || x < left))
                left = x;
    return left;
}

int topmostInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
    return -1;
}

} // namespace

TEST(ThumbnailPlaceholders, TwoLinesInTheirColoursAtTheirPlaces)
{
    const ThumbnailPlaceholders placeholders;
    const struct
    {
        QImage image;
        QRgb ink;
    } cases[] = {
        {placeholders.fileNotFound(), qRgb(255, 0, 0)},
        {placeholders.noThumbnail(), qRgb(0xD8, 0xDE, 0xE1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.image.size(), QSize(120, 90));
        EXPECT_EQ(c.image.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(c.image.pixel(119, 89), qRgb(255, 255, 255));
        // The first text starts at (25, 15), the second at (8, 30).
        EXPECT_GE(topmostInk(c.image), 15);
        EXPECT_LE(topmostInk(c.image), 20);
        // One column of smoothing may fall left of a glyph's origin.
        EXPECT_GE(leftmostInk(c.image, 0, 29), 24);
        EXPECT_LE(leftmostInk(c.image, 0, 29), 28);
        EXPECT_GE(leftmostInk(c.image, 30, 90), 7);
        EXPECT_LE(leftmostInk(c.image, 30, 90), 11);
        // Full ink where a stroke is solid.
        bool solid = false;
        for (int y = 15; y < 45 && !solid; ++y)
            for (int x = 8; x < 100 && !solid; ++x)
                solid = c.image.pixel(x, y) == c.ink;
        EXPECT_TRUE(solid);
    }
}
