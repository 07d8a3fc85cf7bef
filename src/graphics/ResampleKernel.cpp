/*
 * Defines the weight functions and the table from which forFilter picks one by number.
 */
#include "graphics/ResampleKernel.h"

#include <cmath>
#include <numbers>

namespace {

double box(double x)
{
    // Both ends count, so a source pixel exactly on the border between two outputs feeds both;
    // exactWeights normalises the sum afterwards.
    return x >= -0.5 && x <= 0.5 ? 1.0 : 0.0;
}

double linear(double x)
{
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

// Mitchell-Netravali family; B = 1, C = 0 is the cubic B-spline.
double cubic(double x, double b, double c)
{
    x = std::fabs(x);
    const double x2 = x * x;
    const double x3 = x2 * x;
    if (x < 1.0)
        return ((12 - 9 * b - 6 * c) * x3 + (-18 + 12 * b + 6 * c) * x2 + (6 - 2 * b)) / 6;
    if (x < 2.0)
        return ((-b - 6 * c) * x3 + (6 * b + 30 * c) * x2 + (-12 * b - 48 * c) * x +
                (8 * b + 24 * c)) /
               6;
    return 0.0;
}

double spline(double x)
{
    return cubic(x, 1.0, 0.0);
}

double mitchell(double x)
{
    return cubic(x, 1.0 / 3.0, 1.0 / 3.0);
}

double sinc(double x)
{
    // Avoids 0 / 0 at the centre, where the limit is 1.
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos3(double x)
{
    return std::fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// A row's position is its filter number minus 1. The support must match where the function becomes
// 0, since exactWeights sizes its window from it.
constexpr ResampleKernel kKernels[] = {
    {"Box", box, 0.5},          {"Linear", linear, 1.0},     {"Spline", spline, 2.0},
    {"Lanczos", lanczos3, 3.0}, {"Mitchell", mitchell, 2.0},
};

} // namespace

const ResampleKernel* ResampleKernel::forFilter(int stretchFilter)
{
    if (stretchFilter < 1 || stretchFilter > 5)
        return nullptr;
    return &kKernels[stretchFilter - 1];
}
