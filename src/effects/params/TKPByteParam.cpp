#include "effects/params/TKPByteParam.h"

#include "effects/params/ParamConversion.h"

#include <algorithm>

void TKPByteParam::SetAsText(const QString& text)
{
    int32_t value = 0;
    if (!TextToInt(text, value))
        value = 0;
    m_data[0] = uint8_t(std::clamp(value, 0, 255));
}

QString TKPByteParam::GetAsText() const
{
    return QString::number(Value());
}
