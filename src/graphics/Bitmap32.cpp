#include "graphics/Bitmap32.h"

#include "graphics/SharedMemory.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

} // namespace

void Bitmap32PixelRelease::operator()(uint32_t* pixels) const
{
    if (!owned)
        return;
    if (mappedBytes > 0)
        SharedMemory::unmap(pixels, mappedBytes);
    else
        delete[] pixels;
    if (fd >= 0)
        ::close(fd);
}

Bitmap32::Bitmap32(const Bitmap32& other)
{
    setSizeUninitialized(other.m_width, other.m_height);
    if (!isEmpty())
        std::memcpy(bits(), other.bits(), pixelCount() * 4);
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other)
{
    if (this != &other) {
        Bitmap32 copy(other);
        swap(copy);
    }
    return *this;
}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept
{
    Bitmap32 taken;
    taken.swap(other);
    swap(taken);
    return *this;
}

void Bitmap32::setSize(int width, int height)
{
    setSizeUninitialized(width, height);
    fill(0);
}

void Bitmap32::setSizeUninitialized(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0)
        width = height = 0;
    const size_t count = size_t(width) * size_t(height);
    // Keep the buffer when the pixel count is unchanged: effects resize
    // bitmaps of the same size over and over.
    if (count != pixelCount() || !m_pixels) {
        m_pixels.reset();
        m_width = m_height = 0;
        if (count > 0)
            allocate(count);
    }
    m_width = width;
    m_height = height;
}

void Bitmap32::allocate(size_t count)
{
    const size_t bytes = count * 4;
    if (count > SIZE_MAX / 4)
        throw std::bad_alloc();
    if (m_alwaysShared) {
        const int fd = SharedMemory::create(bytes);
        if (fd >= 0) {
            void* address = SharedMemory::map(fd, bytes, SharedMemory::Access::Shared);
            if (address) {
                m_pixels = std::unique_ptr<uint32_t[], PixelRelease>(
                    static_cast<uint32_t*>(address), PixelRelease{bytes, fd, true});
                return;
            }
            ::close(fd);
        }
        throw std::bad_alloc();
    }
    if (bytes >= kHugePage) {
        // A frame is written once from end to end, and the system's first
        // touch of each small page costs more than the write itself (on a
        // virtual machine, tens of times more): whole huge pages, where the
        // system grants them, need one touch per 2 MB.
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* area = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<uintptr_t>(area);
        const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(area, aligned - start);
        if (const size_t tail = start + rounded + kHugePage - (aligned + rounded))
            munmap(reinterpret_cast<void*>(aligned + rounded), tail);
        madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
        m_pixels = std::unique_ptr<uint32_t[], PixelRelease>(reinterpret_cast<uint32_t*>(aligned),
                                                             PixelRelease{rounded, -1, true});
        return;
    }
    m_pixels = std::unique_ptr<uint32_t[], PixelRelease>(new uint32_t[count], PixelRelease{});
}

Bitmap32 Bitmap32::mapShared(int fd, int width, int height, bool copyOnWrite)
{
    Bitmap32 result;
    const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (count == 0) {
        ::close(fd);
        return result;
    }
    void* address = SharedMemory::map(fd, count * 4,
                                      copyOnWrite ? SharedMemory::Access::CopyOnWrite
                                                  : SharedMemory::Access::Shared);
    if (!address) {
        ::close(fd);
        throw std::bad_alloc();
    }
    result.m_pixels = std::unique_ptr<uint32_t[], PixelRelease>(static_cast<uint32_t*>(address),
                                                                PixelRelease{count * 4, fd, true});
    result.m_width = width;
    result.m_height = height;
    return result;
}

Bitmap32 Bitmap32::borrow(uint32_t* pixels, int width, int height)
{
    Bitmap32 result;
    if (!pixels || width <= 0 || height <= 0)
        return result;
    result.m_pixels = std::unique_ptr<uint32_t[], PixelRelease>(pixels, PixelRelease{0, -1, false});
    result.m_width = width;
    result.m_height = height;
    return result;
}

void Bitmap32::fill(uint32_t value)
{
    std::fill_n(m_pixels.get(), pixelCount(), value);
}

void Bitmap32::copyRect(const Bitmap32& source, int x, int y, int width, int height, int toX,
                        int toY)
{
    // In 64 bits: origins far outside either bitmap must not wrap round.
    int64_t left = std::max<int64_t>({0, x, int64_t(x) - toX});
    int64_t top = std::max<int64_t>({0, y, int64_t(y) - toY});
    const int64_t right =
        std::min<int64_t>({int64_t(x) + width, source.m_width, int64_t(x) - toX + m_width});
    const int64_t bottom =
        std::min<int64_t>({int64_t(y) + height, source.m_height, int64_t(y) - toY + m_height});
    if (left >= right || top >= bottom)
        return;
    const int64_t dx = int64_t(toX) - x;
    const int64_t dy = int64_t(toY) - y;
    for (int64_t row = top; row < bottom; ++row)
        std::copy_n(source.scanLine(int(row)) + left, right - left,
                    scanLine(int(row + dy)) + (left + dx));
}

Bitmap32 Bitmap32::cut(int x, int y, int width, int height) const
{
    const int64_t left = std::clamp<int64_t>(x, 0, m_width);
    const int64_t top = std::clamp<int64_t>(y, 0, m_height);
    const int64_t right = std::clamp<int64_t>(int64_t(x) + std::max(width, 0), left, m_width);
    const int64_t bottom = std::clamp<int64_t>(int64_t(y) + std::max(height, 0), top, m_height);
    Bitmap32 result;
    result.setSizeUninitialized(int(right - left), int(bottom - top));
    result.copyRect(*this, int(left), int(top), result.m_width, result.m_height, 0, 0);
    return result;
}

void Bitmap32::swap(Bitmap32& other) noexcept
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_alwaysShared, other.m_alwaysShared);
    m_pixels.swap(other.m_pixels);
}

QImage Bitmap32::opaqueImageView() const
{
    if (isEmpty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(bits()), m_width, m_height, m_width * 4,
                  QImage::Format_RGB32);
}

Bitmap32 Bitmap32::fromImage(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap32 result;
    result.setSizeUninitialized(argb.width(), argb.height());
    for (int y = 0; y < result.height(); ++y)
        std::memcpy(result.scanLine(y), argb.constScanLine(y), size_t(result.width()) * 4);
    return result;
}
