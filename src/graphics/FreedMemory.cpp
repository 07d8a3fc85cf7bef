#include "graphics/FreedMemory.h"

#include <atomic>
#include <malloc.h>

namespace {

std::atomic<uint64_t> s_returns{0};

} // namespace

namespace FreedMemory {

void afterLoad(uint64_t width, uint64_t height)
{
    // Divided, not multiplied: a forged header's sides must not wrap round.
    if (width == 0 || height == 0 || width <= kLargeLoadBytes / 4 / height)
        return;
    ::malloc_trim(0);
    s_returns.fetch_add(1, std::memory_order_relaxed);
}

uint64_t returnCount()
{
    return s_returns.load(std::memory_order_relaxed);
}

} // namespace FreedMemory
