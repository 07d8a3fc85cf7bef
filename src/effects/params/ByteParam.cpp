/*
 * Stores a number as one byte: 300 becomes 255, while -5 and unreadable text become 0.
 */
#include "effects/params/ByteParam.h"

#include "effects/params/ParamConversion.h"

#include <algorithm>

void ByteParam::setAsText(const QString& text)
{
    int32_t value = 0;
    if (!textToInt(text, value))
        value = 0;
    m_data[0] = uint8_t(std::clamp(value, 0, 255));
}

QString ByteParam::getAsText() const
{
    return QString::number(value());
}
