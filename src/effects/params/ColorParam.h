#pragma once

#include "effects/params/IntegerParam.h"

// A colour value: red in the lowest byte, then green, then blue.
class ColorParam : public IntegerParam
{
public:
    int Kind() const override { return KPKind::Color; }
};
