/*
 * Keeps a double as raw bytes and converts it with the stored decimal separator; unreadable text
 * becomes 0.
 */
#include "effects/params/DoubleParam.h"

#include "effects/params/ParamConversion.h"

#include <cstring>

DoubleParam::DoubleParam(const QString& decimalSeparator)
    : EffectParam(sizeof(double)), m_decimalSeparator(decimalSeparator)
{}

void DoubleParam::setAsText(const QString& text)
{
    double value = 0;
    if (!textToFloat(text, m_decimalSeparator, value))
        value = 0;
    std::memcpy(m_data.data(), &value, sizeof value);
}

QString DoubleParam::getAsText() const
{
    return floatToText(value(), m_decimalSeparator);
}

double DoubleParam::value() const
{
    double value;
    // Copied out because the vector holds plain bytes, not a double object.
    std::memcpy(&value, m_data.data(), sizeof value);
    return value;
}
