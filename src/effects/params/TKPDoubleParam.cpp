#include "effects/params/TKPDoubleParam.h"

#include "effects/params/ParamConversion.h"

#include <cstring>

TKPDoubleParam::TKPDoubleParam(const QString& decimalSeparator)
    : TKPParam(sizeof(double)), m_decimalSeparator(decimalSeparator)
{}

void TKPDoubleParam::SetAsText(const QString& text)
{
    double value = 0;
    if (!TextToFloat(text, m_decimalSeparator, value))
        value = 0;
    std::memcpy(m_data.data(), &value, sizeof value);
}

QString TKPDoubleParam::GetAsText() const
{
    return FloatToText(Value(), m_decimalSeparator);
}

double TKPDoubleParam::Value() const
{
    double value;
    std::memcpy(&value, m_data.data(), sizeof value);
    return value;
}
