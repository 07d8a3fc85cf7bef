#pragma once

#include <cstdint>

class ResampleAxis;

// The inner loops of the kernel resampler on rows of B, G, R, A bytes, with
// vector versions chosen at run time where the processor has them. Both
// give the same bytes: fixed-point sums, rounded, clamped to 0..255.
class ResampleRows
{
public:
    static bool vectorAvailable();

    // One output row across: out[x] = sum of axis weights x source pixels.
    static void horizontal(const uint8_t* source, uint8_t* out, const ResampleAxis& axis,
                           bool useVector);
    // Down a column of rows: out[b] = sum over k of weights[k] x rows[k][b],
    // for every byte b of a row of `bytes` bytes.
    static void vertical(const uint8_t* const* rows, const int16_t* weights, int count,
                         uint8_t* out, int bytes, bool useVector);
};
