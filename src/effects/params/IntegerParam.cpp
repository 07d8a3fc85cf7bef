/*
 * Stores a 32-bit number as four raw bytes in the machine's byte order; text that is malformed or
 * out of range becomes 0.
 */
#include "effects/params/IntegerParam.h"

#include "effects/params/ParamConversion.h"

#include <cstring>

void IntegerParam::setAsText(const QString& text)
{
    int32_t value = 0;
    if (!textToInt(text, value))
        value = 0;
    std::memcpy(m_data.data(), &value, sizeof value);
}

QString IntegerParam::getAsText() const
{
    return QString::number(value());
}

int32_t IntegerParam::value() const
{
    int32_t value;
    std::memcpy(&value, m_data.data(), sizeof value);
    return value;
}
