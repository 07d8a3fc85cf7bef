#pragma once

#include "effects/params/TKPParam.h"

// One byte: the lowest byte of a number, else 1 for "true" in any case.
class TKPBooleanParam : public TKPParam
{
public:
    TKPBooleanParam() : TKPParam(1) {}
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::Boolean; }
    uint8_t Value() const { return m_data[0]; }
};
