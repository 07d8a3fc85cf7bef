#pragma once

#include <cstdint>
#include <vector>

struct ResampleKernel;

// The contributions of source pixels to each output pixel along one axis,
// computed once per resize. Weights are fixed point (kOne = 1.0) and sum to
// exactly kOne for every output pixel.
class ResampleAxis
{
public:
    static constexpr int kShift = 14;
    static constexpr int kOne = 1 << kShift;

    // padTo > 1 rounds every tap count up to a multiple of it with zero
    // weights, moving the window left where it would pass the source's end,
    // so that vector loops may read padTo taps at a time inside the row.
    ResampleAxis(const ResampleKernel& kernel, int sourceSize, int targetSize, int padTo = 1);

    int size() const { return int(m_start.size()); }
    int start(int i) const { return m_start[i]; }
    int count(int i) const { return m_count[i]; }
    const int16_t* weights(int i) const { return m_weights.data() + m_offset[i]; }
    int maxCount() const { return m_maxCount; }
    // False when the source is too small for padded windows.
    bool padded() const { return m_padded; }

    // Exact (double) weights before fixed-point rounding, for checking.
    static std::vector<double> exactWeights(const ResampleKernel& kernel, int sourceSize,
                                            int targetSize, int target, int* first);

private:
    std::vector<int> m_start;
    std::vector<int> m_count;
    std::vector<int> m_offset;
    std::vector<int16_t> m_weights;
    int m_maxCount = 0;
    bool m_padded = true;
};
