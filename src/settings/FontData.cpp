/*
 * Converts the settings' font record to and from a QFont, and to and from the one-line text kept
 * in the settings file. A QFont has no colour, so the colour travels only through the text.
 */
#include "settings/FontData.h"

#include "common/ExtractField.h"

#include <QFont>
#include <QStringList>
#include <optional>

namespace {

std::optional<int32_t> wholeNumber(const QString& text)
{
    bool ok = false;
    const int32_t v = text.toInt(&ok, 10);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QFont FontData::toQFont() const
{
    QFont font(name);
    // Qt accepts only point sizes above zero; for others the QFont keeps its default size.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

void FontData::setFrom(const QFont& font)
{
    setName(font.family());
    // A QFont sized in pixels reports -1 points; the old size then stays.
    if (font.pointSize() > 0)
        size = font.pointSize();
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
}

QString fontToText(const FontData& font)
{
    const QStringList fields = {
        font.name,           QString::number(font.size), QString::number(font.color.stored()),
        flag(font.bold),     flag(font.italic),          flag(font.underline),
        flag(font.strikeOut)};
    return fields.join(QLatin1Char(','));
}

void textToFont(const QString& text, FontData& font)
{
    // Empty text leaves the whole font alone, style flags included.
    if (text.isEmpty())
        return;
    const auto field = [&](int n) { return extractField(text, n, QStringLiteral(",")); };
    if (const QString face = field(1); !face.isEmpty())
        font.setName(face);
    if (const auto size = wholeNumber(field(2)))
        font.size = *size;
    if (const auto color = wholeNumber(field(3)))
        font.color = ColorChoice::fromStored(*color);
    // Unlike size and colour, a style field that does not parse turns its flag off instead of
    // keeping it.
    const auto style = [&](int n) { return wholeNumber(field(n)).value_or(0) != 0; };
    font.bold = style(4);
    font.italic = style(5);
    font.underline = style(6);
    font.strikeOut = style(7);
}
