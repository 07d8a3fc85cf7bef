#pragma once

#include "effects/params/ByteParam.h"

// Stored and converted as a byte: 0..255, not narrowed to 100.
class PercentParam : public ByteParam
{
public:
    int Kind() const override { return KPKind::Percent; }
};
