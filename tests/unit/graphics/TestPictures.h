#pragma once

#include "graphics/Bitmap32.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Deterministic pictures for the graphics tests.
namespace TestPictures {

// Smooth gradients with a little noise: survives JPEG at high quality.
inline Bitmap32 gradient(int width, int height)
{
    Bitmap32 b(width, height);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 29); // 0..7
            const uint32_t r = uint32_t((x * 255) / (width > 1 ? width - 1 : 1));
            const uint32_t g = uint32_t((y * 255) / (height > 1 ? height - 1 : 1));
            const uint32_t bl = uint32_t(std::min(255, 64 + noise + (x + y) % 64));
            b.setPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | bl);
        }
    return b;
}

// Every channel random, alpha too: the hardest input for a resampler.
inline Bitmap32 noise(int width, int height, uint32_t seed)
{
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            b.setPixel(x, y, seed ^ (seed >> 16));
        }
    return b;
}

inline int channel(uint32_t pixel, int c)
{
    return int((pixel >> (8 * c)) & 0xFF);
}

// Largest difference of any channel between two bitmaps of the same size.
inline int maxDifference(const Bitmap32& a, const Bitmap32& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst,
                                 std::abs(channel(a.pixel(x, y), c) - channel(b.pixel(x, y), c)));
    return worst;
}

} // namespace TestPictures
