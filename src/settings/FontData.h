#pragma once

#include "settings/ColorChoice.h"

#include <QString>
#include <cstdint>

class QFont;

// A font as the settings keep it: what the font text stores, no more.
// Plain data so the settings can be tested without a display.
struct FontData
{
    static constexpr int MaxFaceLength = 31;
    // The window text system colour.
    static constexpr ColorChoice DefaultColor = ColorChoice::fromStored(int32_t(0xFF000008u));

    QString name = QStringLiteral("Sans Serif");
    int32_t size = 9; // points
    ColorChoice color = DefaultColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    void setName(const QString& face) { name = face.left(MaxFaceLength); }
    QFont toQFont() const;
    // Face, size and style from font; the colour stays.
    void setFrom(const QFont& font);

    bool operator==(const FontData&) const = default;
};

// Seven fields joined by ",": face, points, signed colour, then "1"/"0" for
// bold, italic, underline and strike-out.
QString fontToText(const FontData& font);
// Changes only what parses; see the implementation for the field rules.
void textToFont(const QString& text, FontData& font);
