#pragma once

#include "effects/params/TKPIntegerParam.h"

// A colour value: red in the lowest byte, then green, then blue.
class TKPColorParam : public TKPIntegerParam
{
public:
    int Kind() const override { return KPKind::Color; }
};
