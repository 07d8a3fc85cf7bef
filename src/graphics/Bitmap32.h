#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class QImage;

// A 32-bit bitmap: B, G, R, A bytes per pixel (0xAARRGGBB as a little-endian
// uint32_t, the layout of QImage::Format_ARGB32), rows top-down, no padding.
// The same object crosses into libkproc as an opaque KProcBitmap*.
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

    void swap(Bitmap32& other) noexcept;

    // A view of the pixels for painting, alpha ignored; valid while this
    // bitmap is neither resized nor destroyed.
    QImage opaqueImageView() const;
    static Bitmap32 fromImage(const QImage& image);

private:
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint32_t[]> m_pixels;
};
