/*
 * Converts between text and one stored byte; a number keeps only its low bits, so 256 becomes 0.
 */
#include "effects/params/BooleanParam.h"

#include "effects/params/ParamConversion.h"

void BooleanParam::setAsText(const QString& text)
{
    int32_t value = 0;
    if (textToInt(text, value))
        m_data[0] = uint8_t(uint32_t(value) & 0xFFu);
    else
        m_data[0] = sameTextAscii(text, QStringLiteral("true")) ? 1 : 0;
}

QString BooleanParam::getAsText() const
{
    return QString::number(value());
}
