#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A 32-bit bitmap: B, G, R, A bytes per pixel (0xAARRGGBB as a little-endian
// uint32_t, the layout of QImage::Format_ARGB32), rows top-down, no padding.
class Bitmap32
{
public:
    Bitmap32() = default;
    Bitmap32(int width, int height) { setSize(width, height); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    // Negative sizes count as 0. The pixels are cleared to 0.
    void setSize(int width, int height);

    uint32_t* bits() { return m_pixels.data(); }
    const uint32_t* bits() const { return m_pixels.data(); }
    uint32_t* scanLine(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const uint32_t* scanLine(int y) const
    {
        return m_pixels.data() + static_cast<size_t>(y) * m_width;
    }
    uint32_t pixel(int x, int y) const { return scanLine(y)[x]; }
    void setPixel(int x, int y, uint32_t value) { scanLine(y)[x] = value; }

    void swap(Bitmap32& other) noexcept;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};
