/*
 * Declares the integer parameter, whose four-byte storage and text conversion ColorParam inherits,
 * changing only the kind code.
 */
#pragma once

#include "effects/params/EffectParam.h"

// A signed 32-bit number, little-endian.
class IntegerParam : public EffectParam
{
public:
    IntegerParam() : EffectParam(4) {}
    void setAsText(const QString& text) override;
    QString getAsText() const override;
    int Kind() const override { return KPKind::Integer; }
    int32_t value() const;
};
