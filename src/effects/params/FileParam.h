#pragma once

#include "effects/params/StringParam.h"

// A file path, stored as a string.
class FileParam : public StringParam
{
public:
    int Kind() const override { return KPKind::File; }
};
