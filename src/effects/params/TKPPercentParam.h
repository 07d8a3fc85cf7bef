#pragma once

#include "effects/params/TKPByteParam.h"

// Stored and converted as a byte: 0..255, not narrowed to 100.
class TKPPercentParam : public TKPByteParam
{
public:
    int Kind() const override { return KPKind::Percent; }
};
