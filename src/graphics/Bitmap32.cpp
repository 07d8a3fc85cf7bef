#include "graphics/Bitmap32.h"

#include <algorithm>
#include <utility>

void Bitmap32::setSize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    if (m_width == 0 || m_height == 0)
        m_width = m_height = 0;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0u);
}

void Bitmap32::swap(Bitmap32& other) noexcept
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    m_pixels.swap(other.m_pixels);
}
