#pragma once

#include "effects/params/TKPStringParam.h"

// A file path, stored as a string.
class TKPFileParam : public TKPStringParam
{
public:
    int Kind() const override { return KPKind::File; }
};
