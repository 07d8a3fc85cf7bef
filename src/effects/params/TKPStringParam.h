#pragma once

#include "effects/params/TKPParam.h"

// A NUL-terminated UTF-8 text. It starts as the empty text, so that a module
// never receives a null pointer for it.
class TKPStringParam : public TKPParam
{
public:
    TKPStringParam() : TKPParam(1) {}
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::String; }
};
