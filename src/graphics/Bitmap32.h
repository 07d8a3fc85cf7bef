#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class QImage;

// How a bitmap's pixels go: freed, unmapped, or left to their owner.
struct Bitmap32PixelRelease
{
    size_t mappedBytes = 0; // 0: heap or borrowed
    int fd = -1;
    bool owned = true;
    void operator()(uint32_t* pixels) const;
};

// A 32-bit bitmap: B, G, R, A bytes per pixel (0xAARRGGBB as a little-endian
// uint32_t, the layout of QImage::Format_ARGB32), rows top-down, no padding.
// The same object crosses into libkproc as an opaque KProcBitmap*.
//
// Large pixel buffers are mapped memory of their own (huge pages where the
// system grants them); small ones stay on the heap. Only the effect host's
// targets live in shared memory files, which the program maps in turn.
class Bitmap32
{
public:
    Bitmap32() = default;
    Bitmap32(int width, int height) { setSize(width, height); }
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&& other) noexcept { swap(other); }
    Bitmap32& operator=(Bitmap32&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    size_t pixelCount() const { return size_t(m_width) * size_t(m_height); }

    // Negative sizes count as 0. The pixels are cleared to 0.
    void setSize(int width, int height);
    // For a caller that writes every pixel at once: skips clearing, which
    // costs a full pass over a large frame. Throws std::bad_alloc.
    void setSizeUninitialized(int width, int height);
    void clear() { setSize(0, 0); }
    void fill(uint32_t value);

    uint32_t* bits() { return m_pixels.get(); }
    const uint32_t* bits() const { return m_pixels.get(); }
    uint32_t* scanLine(int y) { return m_pixels.get() + size_t(y) * size_t(m_width); }
    const uint32_t* scanLine(int y) const { return m_pixels.get() + size_t(y) * size_t(m_width); }
    uint32_t pixel(int x, int y) const { return scanLine(y)[x]; }
    void setPixel(int x, int y, uint32_t value) { scanLine(y)[x] = value; }

    // Copies source's pixels from the rectangle at x, y of width x height
    // to this bitmap at toX, toY. What falls outside either bitmap is left
    // out, so a picture may hang over any edge.
    void copyRect(const Bitmap32& source, int x, int y, int width, int height, int toX, int toY);
    // The part of the bitmap at x, y of width x height, cut to the bitmap.
    Bitmap32 cut(int x, int y, int width, int height) const;

    void swap(Bitmap32& other) noexcept;

    // The shared memory file holding the pixels, or -1 when they are not in
    // one. Owned by the bitmap.
    int sharedMemoryFd() const { return m_pixels.get_deleter().fd; }
    // Every later buffer goes into shared memory whatever its size (the
    // effect host's target, whose new size must reach the program).
    void setAlwaysShared(bool on) { m_alwaysShared = on; }
    // Takes over fd, a shared memory file holding width x height pixels,
    // and maps it. With copyOnWrite the writes stay in this process. Throws
    // std::bad_alloc when it cannot be mapped (fd is closed then too).
    static Bitmap32 mapShared(int fd, int width, int height, bool copyOnWrite);
    // Pixels owned elsewhere, which must outlive the bitmap; a resize
    // leaves them alone and allocates a buffer of its own.
    static Bitmap32 borrow(uint32_t* pixels, int width, int height);

    // A view of the pixels for painting, alpha ignored; valid while this
    // bitmap is neither resized nor destroyed.
    QImage opaqueImageView() const;
    static Bitmap32 fromImage(const QImage& image);

private:
    using PixelRelease = Bitmap32PixelRelease;

    void allocate(size_t count);

    int m_width = 0;
    int m_height = 0;
    bool m_alwaysShared = false;
    std::unique_ptr<uint32_t[], PixelRelease> m_pixels;
};
