#pragma once

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

// A small PNG whose alpha climbs smoothly from clear at the left to opaque at
// the right, white where it shows and black where it is wholly clear, as
// exported pictures store it: shown with its alpha ignored it is a
// black-and-white silhouette, laid over white it is blank, laid over a
// background it is a smooth ramp from the background to white.
namespace AlphaRamp {

constexpr int kWidth = 256;
constexpr int kHeight = 32;

inline bool write(const QString& path)
{
    QImage ramp(kWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ramp.setPixel(x, y, x == 0 ? qRgba(0, 0, 0, 0) : qRgba(255, 255, 255, x));
    return ramp.save(path, "PNG");
}

// The largest difference, over the middle row of a picture of the ramp
// shrunk to width x height (pixel reads it), between what it shows and the
// ramp laid over background (0xRRGGBB).
inline int worstDifference(int width, int height,
                           const std::function<uint32_t(int x, int y)>& pixel, uint32_t background)
{
    int worst = 0;
    // The ends mix in the black of the clear column; the middle is linear.
    for (int x = 2; x < width - 2; ++x) {
        const double source = (x + 0.5) * kWidth / width - 0.5;
        const double alpha = std::clamp(source, 0.0, 255.0);
        const uint32_t shown = pixel(x, height / 2);
        for (int c = 0; c < 3; ++c) {
            const double under = (background >> (8 * c)) & 0xFF;
            const double expected = (255.0 * alpha + under * (255.0 - alpha)) / 255.0;
            worst = std::max(worst, std::abs(int((shown >> (8 * c)) & 0xFF) - int(expected + 0.5)));
        }
        worst = std::max(worst, 255 - int(shown >> 24));
    }
    return worst;
}

} // namespace AlphaRamp
