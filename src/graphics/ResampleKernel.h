#pragma once

// The kernels of the kernel resampler, one row each: the weight function
// and the distance from the centre beyond which it is 0.
struct ResampleKernel
{
    const char* name;
    double (*weight)(double x);
    double support;

    // stretchFilter 1 box, 2 linear, 3 cubic B-spline, 4 Lanczos 3,
    // 5 Mitchell (B = C = 1/3); nullptr for 0 (nearest neighbour) and for
    // any other value.
    static const ResampleKernel* forFilter(int stretchFilter);
};
