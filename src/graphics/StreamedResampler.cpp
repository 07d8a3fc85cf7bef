#include "graphics/StreamedResampler.h"

#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/ResampleAxis.h"
#include "graphics/ResampleKernel.h"
#include "graphics/ResampleRows.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Output row y is made from source rows [first[y], end[y]) by compute.
struct Plan
{
    std::vector<int> first;
    std::vector<int> end;
    std::function<void(int y, const uint8_t* const* rows, uint8_t* out)> compute;
};

// Source rows in a ring: row r lives in slot r % capacity.
class RowRing
{
public:
    RowRing(int width, int capacity)
        : m_width(size_t(width)), m_capacity(capacity), m_pixels(m_width * size_t(capacity))
    {}
    uint32_t* row(int r) { return m_pixels.data() + size_t(r % m_capacity) * m_width; }
    int capacity() const { return m_capacity; }

private:
    size_t m_width;
    int m_capacity;
    std::vector<uint32_t> m_pixels;
};

// Where reading and resampling meet. The reader may fill rows up to
// low + capacity, low being the first row any unfinished output row needs.
class Handover
{
public:
    explicit Handover(int low) : m_low(low) {}

    // How many rows from `next` the reader may fill, waiting for room.
    int room(int next, int wanted, int capacity)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_low + capacity - next > 0; });
        return m_stopped ? 0 : std::min(wanted, m_low + capacity - next);
    }
    void read(int rows)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_read = rows;
        }
        m_changed.notify_all();
    }
    void fail()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_failed = true;
        }
        m_changed.notify_all();
    }
    // Waits until `rows` rows are read; false when reading failed.
    bool waitFor(int rows)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_failed || m_read >= rows; });
        return m_read >= rows;
    }
    void release(int low)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_low = low;
        }
        m_changed.notify_all();
    }
    void stop()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_low;
    int m_read = 0;
    bool m_failed = false;
    bool m_stopped = false;
};

bool readInto(RowRing& ring, int from, int count, const StreamedResampler::ReadRows& read)
{
    uint32_t* rows[256];
    for (int i = 0; i < count; ++i)
        rows[i] = ring.row(from + i);
    return read(rows, count);
}

bool run(int sw, int sh, const StreamedResampler::ReadRows& read, Bitmap32& target,
         const Plan& plan, const StreamedResampler::Options& options)
{
    const int th = target.height();
    // lowFrom[y]: the first row that output rows y and later still need;
    // upTo[y]: how far the rows must be read before output row y.
    std::vector<int> lowFrom(size_t(th) + 1, sh);
    for (int y = th - 1; y >= 0; --y)
        lowFrom[y] = std::min(lowFrom[y + 1], plan.first[y]);
    std::vector<int> upTo(static_cast<size_t>(th));
    int span = 1;
    for (int y = 0, reach = 0; y < th; ++y) {
        reach = std::max(reach, plan.end[y]);
        upTo[y] = reach;
        span = std::max(span, reach - lowFrom[y]);
    }
    const int chunk = std::clamp(options.chunkRows, 1, 256);
    // A chunk never lands twice in one slot; with overlap the reader may
    // run ahead by up to two chunks.
    const int ringRows = std::min(sh, span + (options.overlap ? 2 : 1) * chunk);
    // The picture is never held whole, but a shrink of a very wide one
    // holds many of its rows.
    if (!PictureBudget::allowsDecode(uint64_t(sw), uint64_t(sh),
                                     PictureBudget::frameOf(uint64_t(sw), uint64_t(ringRows)), 0,
                                     options.error))
        return false;
    RowRing ring(sw, ringRows);

    std::vector<const uint8_t*> rows(static_cast<size_t>(span));
    const auto produce = [&](int y) {
        const int count = plan.end[y] - plan.first[y];
        for (int i = 0; i < count; ++i)
            rows[i] = reinterpret_cast<const uint8_t*>(ring.row(plan.first[y] + i));
        plan.compute(y, rows.data(), reinterpret_cast<uint8_t*>(target.scanLine(y)));
    };

    // Declared before the reader, which uses it until it is joined.
    Handover handover(lowFrom[0]);
    std::optional<std::jthread> reader;
    if (options.overlap) {
        try {
            reader.emplace([&] {
                int done = 0;
                try {
                    while (done < sh) {
                        const int n =
                            handover.room(done, std::min(chunk, sh - done), ring.capacity());
                        if (n <= 0)
                            return;
                        if (!readInto(ring, done, n, read)) {
                            handover.fail();
                            return;
                        }
                        done += n;
                        handover.read(done);
                    }
                } catch (...) {
                    handover.fail();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: everything is read on this one.
        }
    }

    if (!reader) {
        int done = 0;
        for (int y = 0; y < th; ++y) {
            for (int n; done < upTo[y]; done += n) {
                n = std::min({chunk, ring.capacity(), upTo[y] - done});
                if (!readInto(ring, done, n, read))
                    return false;
            }
            produce(y);
        }
        for (int n; done < sh; done += n) {
            n = std::min({chunk, ring.capacity(), sh - done});
            if (!readInto(ring, done, n, read))
                return false;
        }
        return true;
    }

    // Stops the reader whatever way this function is left.
    struct Stop
    {
        Handover& h;
        ~Stop() { h.stop(); }
    };
    Stop stop{handover};
    for (int y = 0; y < th; ++y) {
        if (!handover.waitFor(upTo[y]))
            return false;
        produce(y);
        handover.release(lowFrom[y + 1]);
    }
    return handover.waitFor(sh);
}

Plan nearestPlan(int sw, int sh, int tw, int th)
{
    Plan plan;
    plan.first.resize(size_t(th));
    plan.end.resize(size_t(th));
    // The source pixel under each target pixel's centre, as Resampler does.
    for (int y = 0; y < th; ++y) {
        plan.first[y] = int((int64_t(2 * y + 1) * sh) / (int64_t(2) * th));
        plan.end[y] = plan.first[y] + 1;
    }
    auto columns = std::make_shared<std::vector<int>>(size_t(tw));
    for (int x = 0; x < tw; ++x)
        (*columns)[x] = int((int64_t(2 * x + 1) * sw) / (int64_t(2) * tw));
    plan.compute = [columns, tw](int, const uint8_t* const* rows, uint8_t* outBytes) {
        const auto* in = reinterpret_cast<const uint32_t*>(rows[0]);
        auto* out = reinterpret_cast<uint32_t*>(outBytes);
        for (int x = 0; x < tw; ++x)
            out[x] = in[(*columns)[x]];
    };
    return plan;
}

// Columns first, then rows, as Resampler does, so that every sum is
// rounded at the same point.
Plan kernelPlan(int sw, int sh, int tw, int th, const ResampleKernel& k, int vectorLevel)
{
    auto across = std::make_shared<std::optional<ResampleAxis>>();
    auto down = std::make_shared<std::optional<ResampleAxis>>();
    if (tw != sw)
        across->emplace(k, sw, tw, 4);
    if (th != sh)
        down->emplace(k, sh, th);
    Plan plan;
    plan.first.resize(size_t(th));
    plan.end.resize(size_t(th));
    for (int y = 0; y < th; ++y) {
        plan.first[y] = *down ? (*down)->start(y) : y;
        plan.end[y] = plan.first[y] + (*down ? (*down)->count(y) : 1);
    }
    auto wide = std::make_shared<std::vector<int16_t>>(*down && *across ? size_t(sw) * 4 : 0);
    plan.compute = [=](int y, const uint8_t* const* rows, uint8_t* out) {
        if (!*down)
            return ResampleRows::horizontal(rows[0], out, **across, vectorLevel);
        const ResampleAxis& d = **down;
        if (!*across)
            return ResampleRows::vertical(rows, d.weights(y), d.count(y), out, sw * 4, vectorLevel);
        ResampleRows::verticalWide(rows, d.weights(y), d.count(y), wide->data(), sw * 4,
                                   vectorLevel);
        ResampleRows::horizontalWide(wide->data(), out, **across, vectorLevel);
    };
    return plan;
}

} // namespace

bool StreamedResampler::stretch(int sourceWidth, int sourceHeight, const ReadRows& read,
                                Bitmap32& target, int stretchFilter)
{
    return stretch(sourceWidth, sourceHeight, read, target, stretchFilter, Options{});
}

bool StreamedResampler::stretch(int sw, int sh, const ReadRows& read, Bitmap32& target,
                                int stretchFilter, const Options& options)
{
    const int tw = target.width(), th = target.height();
    if (sw <= 0 || sh <= 0) {
        target.fill(0);
        return true;
    }
    const int chunk = std::clamp(options.chunkRows, 1, 256);
    if (target.isEmpty() || (sw == tw && sh == th)) {
        // No resize: the rows go straight to their place in the target.
        std::vector<uint32_t> scratch(target.isEmpty() ? size_t(sw) * size_t(chunk) : 0);
        uint32_t* rows[256];
        for (int y = 0, n; y < sh; y += n) {
            n = std::min(chunk, sh - y);
            for (int i = 0; i < n; ++i)
                rows[i] = target.isEmpty() ? scratch.data() + size_t(i) * size_t(sw)
                                           : target.scanLine(y + i);
            if (!read(rows, n))
                return false;
        }
        return true;
    }
    const ResampleKernel* k = ResampleKernel::forFilter(stretchFilter);
    const Plan plan =
        k ? kernelPlan(sw, sh, tw, th, *k, options.vectorLevel) : nearestPlan(sw, sh, tw, th);
    return run(sw, sh, read, target, plan, options);
}
