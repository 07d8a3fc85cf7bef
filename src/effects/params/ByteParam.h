#pragma once

#include "effects/params/EffectParam.h"

// One unsigned byte; texts beyond 0..255 are clamped.
class ByteParam : public EffectParam
{
public:
    ByteParam() : EffectParam(1) {}
    void setAsText(const QString& text) override;
    QString getAsText() const override;
    int Kind() const override { return KPKind::Byte; }
    uint8_t value() const { return m_data[0]; }
};
