#pragma once

#include "effects/params/EffectParam.h"

// One byte: the lowest byte of a number, else 1 for "true" in any case.
class BooleanParam : public EffectParam
{
public:
    BooleanParam() : EffectParam(1) {}
    void setAsText(const QString& text) override;
    QString getAsText() const override;
    int Kind() const override { return KPKind::Boolean; }
    uint8_t value() const { return m_data[0]; }
};
