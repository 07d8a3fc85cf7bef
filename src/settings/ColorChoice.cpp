/*
 * Turns the stored colour number into a QColor and back, asking the application palette on each
 * call when the number names a theme colour.
 */
#include "settings/ColorChoice.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorChoice::toQColor() const
{
    if (!followsTheme()) {
        // Red is the lowest byte: 0xFADE9A gives red 0x9A, green 0xDE and blue 0xFA.
        const auto v = uint32_t(m_stored);
        return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
    }
    const QPalette palette = QGuiApplication::palette();
    switch (m_stored & 0xFF) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    default: // window text (8) and the rest
        return palette.color(QPalette::Text);
    }
}

ColorChoice ColorChoice::fromQColor(const QColor& color)
{
    // Alpha is dropped and the high byte stays 0, so the result is always a fixed colour.
    const QColor rgb = color.toRgb();
    return ColorChoice(
        int32_t(uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16));
}
