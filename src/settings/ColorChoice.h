#pragma once

#include <QColor>
#include <cstdint>

// A colour the user chose: a fixed one, or one of the desktop theme's
// colours, which follows the theme when it changes. Held in the form
// "config.ini" keeps (0x00BBGGRR, or 0xFF in the high byte and the theme
// colour's index in the low byte) because QColor cannot name a theme colour.
class ColorChoice
{
public:
    constexpr ColorChoice() = default;
    static constexpr ColorChoice fromStored(int32_t stored) { return ColorChoice(stored); }
    // A fixed colour.
    static ColorChoice fromQColor(const QColor& color);

    constexpr int32_t stored() const { return m_stored; }
    constexpr bool followsTheme() const { return (uint32_t(m_stored) >> 24) == 0xFF; }
    // A theme colour is the application palette's matching role now.
    QColor toQColor() const;

    friend constexpr bool operator==(ColorChoice, ColorChoice) = default;

private:
    constexpr explicit ColorChoice(int32_t stored) : m_stored(stored) {}
    int32_t m_stored = 0;
};
