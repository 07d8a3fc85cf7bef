#pragma once

#include <cstdint>

class ResampleAxis;

// The inner loops of the kernel resampler on rows of B, G, R, A channels,
// with vector versions chosen at run time where the processor has them:
// vectorLevel 0 the portable loops, 1 up to 256-bit vectors, 2 up to 512.
// Both give the same values: fixed-point sums, rounded, and clamped only at
// the end. Between the two passes a row is held "wide": 16 bits a channel,
// kWideBits of them fraction, unclamped, so that the overshoot of a kernel
// with negative lobes is not cut off before the second pass.
class ResampleRows
{
public:
    static constexpr int kWideBits = 4;

    static bool vectorAvailable();

    // One output row across: out[x] = sum of axis weights x source pixels.
    static void horizontal(const uint8_t* source, uint8_t* out, const ResampleAxis& axis,
                           int vectorLevel);
    static void horizontalWide(const int16_t* source, uint8_t* out, const ResampleAxis& axis,
                               int vectorLevel);
    // Down a column of rows: out[b] = sum over k of weights[k] x rows[k][b],
    // for every channel b of a row of `channels` channels.
    static void vertical(const uint8_t* const* rows, const int16_t* weights, int count,
                         uint8_t* out, int channels, int vectorLevel);
    static void verticalWide(const uint8_t* const* rows, const int16_t* weights, int count,
                             int16_t* out, int channels, int vectorLevel);
};
