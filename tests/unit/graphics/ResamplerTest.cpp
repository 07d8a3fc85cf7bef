/*
 * Checks the resampler's kernels and its output against values worked out separately. A slow
 * double-precision reference builds a full weight table for each axis and applies both at once to
 * each output pixel; run() drives the real Resampler, and the two may differ by one level. The
 * portable single-threaded result then serves as the yardstick for the vector and threaded paths,
 * which have to equal it byte for byte. The remaining tests pin down constant pictures, short
 * hand-worked rows, clamping and unknown filter numbers. Filters 1 to 5 select a kernel and 0
 * takes the nearest pixel.
 */
#include "graphics/Resampler.h"

#include "TestPictures.h"
#include "graphics/Bitmap32.h"
#include "graphics/ResampleKernel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A straightforward double-precision resampler written from the definition:
// output pixel o samples the source under its centre, (o + 0.5) * scale;
// the kernel is widened by the scale when shrinking; taps outside the source
// are dropped and the rest normalised; an unchanged axis is left alone.
std::vector<std::vector<double>> referenceWeights(const ResampleKernel& k, int in, int out,
                                                  std::vector<int>& first)
{
    std::vector<std::vector<double>> all;
    first.assign(size_t(out), 0);
    const double scale = double(in) / out;
    // Shrinking 6 to 3 gives scale 2: output 0 is centred at 1.0, and source pixels 0 and 1 lie at
    // -0.5 and 0.5 from it, divided by 2 to -0.25 and 0.25. Enlarging keeps the divisor at 1,
    // since a narrower kernel could miss every source pixel.
    const double stretch = std::max(1.0, scale);
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) * scale;
        std::vector<double> w(static_cast<size_t>(in));
        double sum = 0;
        for (int i = 0; i < in; ++i) {
            w[size_t(i)] = k.weight((i + 0.5 - centre) / stretch);
            sum += w[size_t(i)];
        }
        // Restores full weight where taps fall outside the source. Linear 2 to 4 has output 0 at
        // centre 0.25, where pixel 0 weighs 0.75 and pixel 1 nothing; 0.75 / 0.75 = 1 keeps the
        // edge from darkening.
        for (double& v : w)
            v /= sum;
        all.push_back(w);
    }
    return all;
}

// Filters all four channels alike, alpha included, and keeps the sums in double until a single
// rounding at the end. The cost grows with source area times target area, so it only suits small
// pictures.
Bitmap32 reference(const Bitmap32& src, int tw, int th, const ResampleKernel& k)
{
    const int sw = src.width(), sh = src.height();
    std::vector<int> unused;
    const auto wx = referenceWeights(k, sw, tw, unused);
    const auto wy = referenceWeights(k, sh, th, unused);
    Bitmap32 out(tw, th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                double v = 0;
                for (int sy = 0; sy < sh; ++sy) {
                    // An unchanged axis takes exactly its own row instead of the kernel's weights:
                    // B-spline weighs its centre only 2/3 and would blur.
                    const double fy = th == sh ? (sy == y ? 1.0 : 0.0) : wy[size_t(y)][size_t(sy)];
                    if (fy == 0)
                        continue;
                    for (int sx = 0; sx < sw; ++sx) {
                        const double fx =
                            tw == sw ? (sx == x ? 1.0 : 0.0) : wx[size_t(x)][size_t(sx)];
                        v += fy * fx * TestPictures::channel(src.pixel(sx, sy), c);
                    }
                }
                // Kernels 4 and 5 have negative lobes, so v can leave 0..255. It is clamped before
                // the shift, or its excess bits would spill into the neighbouring channels.
                const int rounded = std::clamp(int(std::lround(v)), 0, 255);
                pixel |= uint32_t(rounded) << (8 * c);
            }
            out.setPixel(x, y, pixel);
        }
    return out;
}

// The target size comes from the output bitmap, which has to be sized before the call. Braced
// options are positional: thread count first, then vector level.
Bitmap32 run(const Bitmap32& src, int w, int h, int filter, Resampler::Options options = {})
{
    Bitmap32 out(w, h);
    Resampler::stretch(src, out, filter, options);
    return out;
}

} // namespace

TEST(ResampleKernel, KnownValues)
{
    struct Case
    {
        int filter;
        double x;
        double expected;
    };
    // For filter 5 both cubic parameters are one third, and the expected values spell the
    // polynomial out. At x = 0.5, with cube 0.125 and square 0.25: 7 * 0.125 - 12 * 0.25 + 5.3333
    // = 3.2083, and a sixth of that is 0.5347.
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        {1, 0.0, 1.0},
        {1, 0.5, 1.0},
        {1, -0.5, 1.0},
        {1, 0.5001, 0.0},
        {2, 0.0, 1.0},
        {2, 0.25, 0.75},
        {2, -0.75, 0.25},
        {2, 1.0, 0.0},
        {3, 0.0, 2.0 / 3},
        {3, 1.0, 1.0 / 6},
        {3, 1.5, 1.0 / 48},
        {3, 2.0, 0.0},
        {4, 0.0, 1.0},
        {4, 1.0, 0.0},
        {4, 0.5, 0.6079271018540267},
        {4, 3.0, 0.0},
        {4, 2.5, 0.02431708407416106},
        {5, 0.0, (6 - 2 * third) / 6},
        {5, 1.0, third / 6},
        {5, 2.0, 0.0},
        {5, 0.5,
         ((12 - 9 * third - 6 * third) * 0.125 + (-18 + 12 * third + 6 * third) * 0.25 +
          (6 - 2 * third)) /
             6},
        {5, 1.5,
         ((-third - 6 * third) * 3.375 + (6 * third + 30 * third) * 2.25 +
          (-12 * third - 48 * third) * 1.5 + (8 * third + 24 * third)) /
             6},
    };
    for (const Case& c : cases) {
        const ResampleKernel* k = ResampleKernel::forFilter(c.filter);
        ASSERT_NE(k, nullptr);
        EXPECT_NEAR(k->weight(c.x), c.expected, 1e-12) << k->name << " at " << c.x;
    }
    // Half-widths of filters 1 to 5, at or just beyond which the weights above are zero. They are
    // exact in binary, so plain equality holds.
    const double supports[] = {0.5, 1.0, 2.0, 3.0, 2.0};
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(ResampleKernel::forFilter(f)->support, supports[f - 1]);
    // Filter 0 draws nearest without a kernel, so code that looks one up has to handle null before
    // using it.
    EXPECT_EQ(ResampleKernel::forFilter(0), nullptr);
    EXPECT_EQ(ResampleKernel::forFilter(6), nullptr);
}

// Every kernel, shrinking and enlarging, each axis alone and both, odd
// sizes: within one level of the double-precision result.
TEST(Resampler, KernelsMatchTheDoublePrecisionDefinition)
{
    struct Size
    {
        int sw, sh, tw, th;
    };
    // Among these, 37x23 to 37x9 and to 14x23 leave one axis unchanged, 9x40 to 25x6 enlarges one
    // axis while shrinking the other, and 2x2 to 1x1 gathers the whole picture into one pixel.
    const Size sizes[] = {{37, 23, 11, 7},  {37, 23, 80, 51}, {37, 23, 37, 9},
                          {37, 23, 14, 23}, {9, 40, 25, 6},   {64, 48, 21, 16},
                          {3, 2, 17, 13},   {50, 1, 7, 1},    {2, 2, 1, 1}};
    for (int filter = 1; filter <= 5; ++filter)
        for (const Size& s : sizes) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << " " << s.sw << "x" << s.sh
                                            << " -> " << s.tw << "x" << s.th);
            const Bitmap32 src = TestPictures::noise(s.sw, s.sh, uint32_t(filter * 1000 + s.tw));
            const Bitmap32 expected =
                reference(src, s.tw, s.th, *ResampleKernel::forFilter(filter));
            EXPECT_LE(TestPictures::maxDifference(run(src, s.tw, s.th, filter), expected), 1);
        }
}

// The vector loops (where the processor has them) and any thread split give
// the very same bytes as the portable single-threaded loops.
TEST(Resampler, VectorAndThreadedPathsAreExact)
{
    const Bitmap32 src = TestPictures::noise(301, 203, 7);
    for (int filter = 0; filter <= 5; ++filter)
        for (const auto& [w, h] : {std::pair{97, 61}, std::pair{640, 480}, std::pair{301, 70}}) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << " " << w << "x" << h);
            const Bitmap32 plain = run(src, w, h, filter, {1, 0});
            // 61 output rows do not divide evenly among 2, 3 or 7 threads, so uneven splits are
            // covered too.
            for (int level : {1, 2})
                for (int threads : {1, 2, 3, 7}) {
                    const Bitmap32 fast = run(src, w, h, filter, {threads, level});
                    ASSERT_EQ(TestPictures::maxDifference(plain, fast), 0)
                        << "vector level " << level << ", " << threads << " threads";
                }
        }
}

TEST(Resampler, ConstantPictureStaysConstant)
{
    Bitmap32 src(53, 31);
    // All four bytes differ, so a channel that is swapped or weighted wrongly shows. Weights that
    // summed to too little would pull 0xFF down.
    src.fill(0x80C0FF10u);
    for (int filter = 0; filter <= 5; ++filter)
        for (const auto& [w, h] : {std::pair{20, 9}, std::pair{150, 100}}) {
            const Bitmap32 out = run(src, w, h, filter);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(out.pixel(x, y), 0x80C0FF10u) << filter << " " << x << "," << y;
        }
}

// Hand-computed rows: linear 2 -> 4 samples at -0.25, 0.25, 0.75, 1.25 of
// the pixel grid; box halving averages pairs; nearest picks the pixel under
// each centre.
TEST(Resampler, KnownRows)
{
    // Copies the grey level into the three colour bytes under full alpha: 64 times 0x010101 is
    // 0x404040. That is why greys() can read back just the lowest byte.
    auto row = [](std::vector<uint32_t> grey) {
        Bitmap32 b(int(grey.size()), 1);
        for (size_t i = 0; i < grey.size(); ++i)
            b.setPixel(int(i), 0, 0xFF000000u | grey[i] * 0x010101u);
        return b;
    };
    auto greys = [](const Bitmap32& b) {
        std::vector<uint32_t> out;
        for (int x = 0; x < b.width(); ++x)
            out.push_back(b.pixel(x, 0) & 0xFF);
        return out;
    };
    using V = std::vector<uint32_t>;
    // Output 1 has its centre at 0.75 in the source, 0.25 from the centre of pixel 0 and 0.75 from
    // that of pixel 1: 0.75 * 0 + 0.25 * 255 = 63.75, rounded to 64. Output 2 mirrors it with
    // 191.25, so 191.
    EXPECT_EQ(greys(run(row({0, 255}), 4, 1, 2)), (V{0, 64, 191, 255}));
    EXPECT_EQ(greys(run(row({10, 20, 30, 50, 100, 200}), 3, 1, 1)), (V{15, 40, 150}));
    // The centres are 0.5, 1.5 and 2.5 times 7 / 3, that is 1.17, 3.5 and 5.83, which fall in
    // pixels 1, 3 and 5.
    EXPECT_EQ(greys(run(row({1, 2, 3, 4, 5, 6, 7}), 3, 1, 0)), (V{2, 4, 6}));
    // Centres 0.2, 0.6, 1.0, 1.4 and 1.8: the one exactly on the boundary belongs to the pixel on
    // its right.
    EXPECT_EQ(greys(run(row({1, 2}), 5, 1, 0)), (V{1, 1, 2, 2, 2}));
    // Equal sizes copy, whatever the filter: B-spline would blur otherwise.
    EXPECT_EQ(greys(run(row({0, 255, 0}), 3, 1, 3)), (V{0, 255, 0}));
}

TEST(Resampler, OvershootIsClampedNotWrapped)
{
    // A hard edge enlarged with Lanczos rings past 0 and 255.
    Bitmap32 src(8, 1);
    for (int x = 0; x < 8; ++x)
        src.setPixel(x, 0, x < 4 ? 0xFF000000u : 0xFFFFFFFFu);
    const Bitmap32 out = run(src, 64, 1, 4);
    // The edge lies at 32 in the output, with eight output pixels to each source pixel. The 16
    // around it go unchecked as the transition; outside them the ripple may stray up to 40 levels
    // from black or white, while a wrapped value would land near the other end.
    for (int x = 0; x < 64; ++x) {
        const int v = TestPictures::channel(out.pixel(x, 0), 0);
        if (x < 24) {
            EXPECT_LE(v, 40) << x; // ringing below 0 would wrap to a bright value
        }
        if (x >= 40) {
            EXPECT_GE(v, 215) << x;
        }
    }
}

TEST(Resampler, UnknownFilterDrawsNearest)
{
    const Bitmap32 src = TestPictures::noise(30, 20, 3);
    // 9 and -1 lie on either side of the valid 0 to 5, and each has to equal filter 0 exactly.
    EXPECT_EQ(TestPictures::maxDifference(run(src, 13, 9, 9), run(src, 13, 9, 0)), 0);
    EXPECT_EQ(TestPictures::maxDifference(run(src, 13, 9, -1), run(src, 13, 9, 0)), 0);
}
