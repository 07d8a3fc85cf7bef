#include "effects/host/EffectModule.h"
#include "effects/host/KprocHostServices.h"
#include "effects/host/ModuleRun.h"
#include "graphics/Bitmap32.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <kproc.h>
#include <vector>

namespace {

// Straight from the definition: each output channel is the rounded mean of
// the window around it, the edge pixels repeating beyond the ends, with no
// running sums to go wrong. A window wider than the line holds the whole
// line and then some copies of its ends.
void boxPass(const std::vector<uint32_t>& in, std::vector<uint32_t>& out, int width, int height,
             int radius, bool alongRows)
{
    const int n = alongRows ? width : height;
    const int r = std::min(radius, n);
    const int size = 2 * r + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                int sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int i = std::clamp((alongRows ? x : y) + k, 0, n - 1);
                    const uint32_t p =
                        alongRows ? in[size_t(y) * width + i] : in[size_t(i) * width + x];
                    sum += int(p >> shift & 0xFF);
                }
                result |= uint32_t((sum + size / 2) / size) << shift;
            }
            out[size_t(y) * width + x] = result;
        }
}

// Three boxes, each across then down, whose widths come closest to a
// Gaussian of the radius; below half a pixel, or when the first box would
// be empty, the picture stays as it is.
std::vector<uint32_t> expectedBlur(const std::vector<uint32_t>& pixels, int width, int height,
                                   double sigma)
{
    int lower = int(std::floor(std::sqrt(12.0 * sigma * sigma / 3 + 1.0)));
    if (lower % 2 == 0)
        --lower;
    const double w = lower;
    const int wide = int(
        std::floor((12.0 * sigma * sigma - 3 * w * w - 12.0 * w - 9.0) / (-4.0 * w - 4.0) + 0.5));
    int radii[3];
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < wide ? lower : lower + 2) - 1) / 2;
    if (sigma < 0.5 || radii[0] < 1)
        return pixels;
    std::vector<uint32_t> a = pixels, b(pixels.size());
    for (int radius : radii) {
        boxPass(a, b, width, height, radius, true);
        boxPass(b, a, width, height, radius, false);
    }
    return a;
}

// Every channel, alpha too, noisy, so that a lane or a channel that is
// mixed up shows.
std::vector<uint32_t> noise(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    uint32_t seed = uint32_t(width * 7919 + height);
    for (uint32_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = seed ^ (seed >> 13);
    }
    return pixels;
}

class BlurModule : public ::testing::Test
{
protected:
    BlurModule() : module(GetKProcVersion())
    {
        InitClass(host.host());
        module.load(QStringLiteral(ZINTARA_BINARY_DIR "/plugin/blur.zfp"));
    }
    ~BlurModule() override { InitClass(nullptr); }

    std::vector<uint32_t> blur(const std::vector<uint32_t>& pixels, int width, int height,
                               const QString& values, int recordedWidth)
    {
        Bitmap32 source(width, height);
        std::copy(pixels.begin(), pixels.end(), source.bits());
        Bitmap32 target(width, height);
        runModuleProc(module, source, target, QStringLiteral("Gaussian blur"), values,
                      QStringLiteral("."), recordedWidth, height);
        return std::vector<uint32_t>(target.bits(), target.bits() + pixels.size());
    }

    KprocHostServices host;
    EffectModule module;
};

} // namespace

TEST_F(BlurModule, MatchesTheMeanOfEachWindowByteForByte)
{
    struct Case
    {
        int width, height;
    };
    // Odd sizes, lines narrower than a box, and heights that are not a
    // multiple of any number of rows worked on together.
    const Case sizes[] = {{1, 1},  {3, 2},    {121, 91}, {5, 40},
                          {40, 3}, {257, 19}, {2, 70},   {3, 300}};
    // Radius 150 makes boxes of about 300 pixels, which 257 x 19 holds
    // along its rows and 3 x 300 down its columns.
    const double radii[] = {0.4, 1, 2, 3.3, 7, 60, 150};
    for (const Case& size : sizes) {
        const std::vector<uint32_t> pixels = noise(size.width, size.height);
        for (double radius : radii) {
            SCOPED_TRACE(testing::Message()
                         << size.width << "x" << size.height << " radius " << radius);
            const QString values = QStringLiteral("Radius=%1;").arg(radius);
            const std::vector<uint32_t> got =
                blur(pixels, size.width, size.height, values, size.width);
            const std::vector<uint32_t> want =
                expectedBlur(pixels, size.width, size.height, radius);
            ASSERT_EQ(got.size(), want.size());
            const auto differs = std::mismatch(got.begin(), got.end(), want.begin());
            EXPECT_TRUE(differs.first == got.end())
                << "first difference at pixel " << differs.first - got.begin() << ": " << std::hex
                << *differs.first << " instead of " << *differs.second;
        }
    }
}

// A thumbnail of a picture recorded at twice its width is blurred with half
// the radius, so that it shows what the wallpaper will.
TEST_F(BlurModule, RadiusIsMeasuredInPixelsOfTheRecordedPicture)
{
    const std::vector<uint32_t> pixels = noise(60, 45);
    EXPECT_EQ(blur(pixels, 60, 45, QStringLiteral("Radius=14;"), 120),
              expectedBlur(pixels, 60, 45, 7));
    EXPECT_NE(blur(pixels, 60, 45, QStringLiteral("Radius=14;"), 120),
              blur(pixels, 60, 45, QStringLiteral("Radius=14;"), 60));
}
