#include "graphics/Bitmap32.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <utility>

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
            m_pixels = std::make_unique_for_overwrite<uint32_t[]>(count);
    }
    m_width = width;
    m_height = height;
}

void Bitmap32::fill(uint32_t value)
{
    std::fill_n(m_pixels.get(), pixelCount(), value);
}

void Bitmap32::swap(Bitmap32& other) noexcept
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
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
