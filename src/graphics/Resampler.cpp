/*
 * Stretches one bitmap onto another, either by copying the nearest source pixel or by weighted
 * sums over a kernel. stretch deals with empty and equal-sized bitmaps, then hands over to nearest
 * or kernel. Both build their per-axis tables once and share them read-only between bands of
 * output rows, which forBands spreads over threads; each band writes only its own target rows.
 */
#include "graphics/Resampler.h"

#include "graphics/Bitmap32.h"
#include "graphics/ResampleAxis.h"
#include "graphics/ResampleKernel.h"
#include "graphics/ResampleRows.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Below this many output pixels a thread costs more than it saves.
constexpr size_t kPixelsPerThread = 64 * 1024;

// Runs rowsOf(first, last) over bands of [0, rows) on up to `threads`
// threads, the calling thread taking the first band.
void forBands(int rows, size_t pixels, int threads, const std::function<void(int, int)>& rowsOf)
{
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. The
    // pixel limit keeps small targets on the calling thread: 1920 x 1080 allows at most 31
    // threads.
    int count = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    count = std::min<int>({count, rows, int(std::max<size_t>(1, pixels / kPixelsPerThread))});
    count = std::max(count, 1);
    std::vector<std::jthread> workers;
    workers.reserve(size_t(count - 1));
    // Each band ends where the next begins, so rows are neither skipped nor done twice: 10 rows on
    // 4 threads split at 2, 5 and 7. The 64-bit product avoids overflow.
    for (int t = 1; t < count; ++t)
        workers.emplace_back(rowsOf, int(int64_t(rows) * t / count),
                             int(int64_t(rows) * (t + 1) / count));
    // The jthreads join when `workers` is destroyed, so the function returns only after all bands
    // are finished and the caller's captured locals may then go.
    rowsOf(0, int(rows / count));
}

void nearest(const Bitmap32& source, Bitmap32& target, int threads)
{
    const int sw = source.width(), sh = source.height();
    const int tw = target.width(), th = target.height();
    // The source pixel under each target pixel's centre.
    std::vector<int> columns(static_cast<size_t>(tw));
    // Integer form of (x + 0.5) * sw / tw, rounded down. Shrinking 4 columns to 2 picks columns 1
    // and 3; the result stays below sw because 2x + 1 is less than 2tw.
    for (int x = 0; x < tw; ++x)
        columns[x] = int((int64_t(2 * x + 1) * sw) / (int64_t(2) * tw));
    forBands(th, target.pixelCount(), threads, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uint32_t* in =
                source.scanLine(int((int64_t(2 * y + 1) * sh) / (int64_t(2) * th)));
            uint32_t* out = target.scanLine(y);
            for (int x = 0; x < tw; ++x)
                out[x] = in[columns[x]];
        }
    });
}

const uint8_t* bytesOf(const uint32_t* row)
{
    return reinterpret_cast<const uint8_t*>(row);
}
uint8_t* bytesOf(uint32_t* row)
{
    return reinterpret_cast<uint8_t*>(row);
}

// Columns first, then rows: the vertical pass runs on whole source rows,
// where the vector loop is at its most efficient, and no more than one
// intermediate row per thread is ever held.
void kernel(const Bitmap32& source, Bitmap32& target, const ResampleKernel& k,
            const Resampler::Options& options)
{
    const int sw = source.width(), sh = source.height();
    const int tw = target.width(), th = target.height();
    std::optional<ResampleAxis> across;
    std::optional<ResampleAxis> down;
    // An axis whose size does not change gets no table and is not filtered. Padding to 4 serves
    // the horizontal vector loops; the vertical ones take any count. At least one axis must
    // differ, as the row loop relies on `across` when `down` is empty.
    if (tw != sw)
        across.emplace(k, sw, tw, 4);
    if (th != sh)
        down.emplace(k, sh, th);

    forBands(th, target.pixelCount(), options.threads, [&](int first, int last) {
        // Declared inside the lambda so that each band has its own scratch buffers, reused from
        // row to row.
        std::vector<int16_t> wide;
        std::vector<const uint8_t*> rows;
        if (down && across)
            wide.resize(size_t(sw) * 4);
        // Sized for the longest window, so any row's count fits.
        if (down)
            rows.resize(size_t(down->maxCount()));
        for (int y = first; y < last; ++y) {
            uint8_t* out = bytesOf(target.scanLine(y));
            if (!down) {
                ResampleRows::horizontal(bytesOf(source.scanLine(y)), out, *across,
                                         options.vectorLevel);
                continue;
            }
            const int count = down->count(y);
            for (int i = 0; i < count; ++i)
                rows[i] = bytesOf(source.scanLine(down->start(y) + i));
            if (!across) {
                ResampleRows::vertical(rows.data(), down->weights(y), count, out, sw * 4,
                                       options.vectorLevel);
                continue;
            }
            ResampleRows::verticalWide(rows.data(), down->weights(y), count, wide.data(), sw * 4,
                                       options.vectorLevel);
            ResampleRows::horizontalWide(wide.data(), out, *across, options.vectorLevel);
        }
    });
}

} // namespace

void Resampler::stretch(const Bitmap32& source, Bitmap32& target, int stretchFilter)
{
    stretch(source, target, stretchFilter, Options{});
}

void Resampler::stretch(const Bitmap32& source, Bitmap32& target, int stretchFilter,
                        const Options& options)
{
    // Checked before the source, so that an empty target is left alone in every case.
    if (target.isEmpty())
        return;
    if (source.isEmpty()) {
        target.fill(0);
        return;
    }
    // Equal sizes are copied whatever the filter, so even the B-spline, which blurs at a scale of
    // 1, leaves the picture unchanged.
    if (source.width() == target.width() && source.height() == target.height()) {
        std::memcpy(target.bits(), source.bits(), source.pixelCount() * 4);
        return;
    }
    if (const ResampleKernel* k = ResampleKernel::forFilter(stretchFilter))
        kernel(source, target, *k, options);
    else
        nearest(source, target, options.threads);
}

Bitmap32 Resampler::resized(const Bitmap32& source, int width, int height, int stretchFilter)
{
    Bitmap32 target;
    // The pixels may start uninitialised because stretch writes all of them, with zeros if the
    // source is empty.
    target.setSizeUninitialized(width, height);
    stretch(source, target, stretchFilter);
    return target;
}
