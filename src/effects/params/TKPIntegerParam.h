#pragma once

#include "effects/params/TKPParam.h"

// A signed 32-bit number, little-endian.
class TKPIntegerParam : public TKPParam
{
public:
    TKPIntegerParam() : TKPParam(4) {}
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::Integer; }
    int32_t Value() const;
};
