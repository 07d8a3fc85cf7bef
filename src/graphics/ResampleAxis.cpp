/*
 * Turns a kernel and a pair of sizes into the list of source pixels and weights behind each output
 * pixel of one axis. exactWeights evaluates the kernel in double precision; the constructor rounds
 * that result to fixed point, corrects its sum, pads it if asked and appends it to one flat weight
 * array, which m_offset indexes per output pixel.
 */
#include "graphics/ResampleAxis.h"

#include "graphics/ResampleKernel.h"

#include <algorithm>
#include <cmath>

std::vector<double> ResampleAxis::exactWeights(const ResampleKernel& kernel, int sourceSize,
                                               int targetSize, int target, int* first)
{
    // Pixel i covers [i, i + 1); output pixel o looks at the source point
    // under its centre. Shrinking widens the kernel by the scale so that
    // every source pixel contributes; enlarging keeps its own width.
    const double scale = double(sourceSize) / double(targetSize);
    const double stretch = std::max(scale, 1.0);
    const double support = kernel.support * stretch;
    const double centre = (target + 0.5) * scale;
    // The range is slightly generous, and zero weights at its ends are trimmed below. Halving 4
    // pixels with the box puts output 0 at centre 1 with lo 0 and hi 3; pixel 2 gets weight 0 and
    // is dropped, leaving {0.5, 0.5}.
    int lo = std::max(0, int(std::floor(centre - support - 0.5)));
    int hi = std::min(sourceSize, int(std::ceil(centre + support + 0.5)));

    std::vector<double> w;
    w.reserve(size_t(std::max(hi - lo, 1)));
    double sum = 0.0;
    for (int i = lo; i < hi; ++i) {
        const double v = kernel.weight((i + 0.5 - centre) / stretch);
        w.push_back(v);
        sum += v;
    }
    // Taps that fall outside the source are dropped; the rest are scaled up
    // to sum to 1 so that edges keep their brightness.
    while (!w.empty() && w.back() == 0.0) {
        w.pop_back();
        --hi;
    }
    size_t lead = 0;
    while (lead < w.size() && w[lead] == 0.0)
        ++lead;
    w.erase(w.begin(), w.begin() + lead);
    lo += int(lead);
    // Dividing by a sum near 0 would blow the weights up, so the source pixel under the centre is
    // taken alone.
    if (w.empty() || std::fabs(sum) < 1e-12) {
        *first = std::clamp(int(std::floor(centre)), 0, sourceSize - 1);
        return {1.0};
    }
    for (double& v : w)
        v /= sum;
    *first = lo;
    return w;
}

ResampleAxis::ResampleAxis(const ResampleKernel& kernel, int sourceSize, int targetSize, int padTo)
{
    m_start.resize(size_t(targetSize));
    m_count.resize(size_t(targetSize));
    m_offset.resize(size_t(targetSize));
    for (int o = 0; o < targetSize; ++o) {
        int first = 0;
        const std::vector<double> exact = exactWeights(kernel, sourceSize, targetSize, o, &first);
        const int n = int(exact.size());

        std::vector<int> fixed(exact.size());
        int total = 0;
        int largest = 0;
        for (int i = 0; i < n; ++i) {
            fixed[i] = int(std::lround(exact[i] * kOne));
            total += fixed[i];
            if (std::abs(fixed[i]) > std::abs(fixed[largest]))
                largest = i;
        }
        // Rounding can miss kOne by a few units, which the largest tap absorbs. Three taps of 1/3
        // round to 5461 each, 16383 in all, so the first becomes 5462.
        fixed[largest] += kOne - total;

        int count = n;
        int lead = 0;
        if (padTo > 1) {
            count = (n + padTo - 1) / padTo * padTo;
            if (count > sourceSize) {
                m_padded = false;
                count = n;
            } else if (first + count > sourceSize) {
                // With 10 source pixels, first 4 and 6 taps padded to 8, the window would end at
                // 12; it moves back 2 to start at 2, and its two leading weights stay 0.
                lead = first + count - sourceSize;
                first -= lead;
            }
        }
        m_start[o] = first;
        m_count[o] = count;
        m_offset[o] = int(m_weights.size());
        m_weights.resize(m_weights.size() + size_t(count), 0);
        // Taken after the resize, which may move the array.
        int16_t* out = m_weights.data() + m_offset[o] + lead;
        for (int i = 0; i < n; ++i)
            out[i] = int16_t(std::clamp(fixed[i], -32768, 32767));
        m_maxCount = std::max(m_maxCount, count);
    }
}
