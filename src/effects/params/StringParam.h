#pragma once

#include "effects/params/EffectParam.h"

// A NUL-terminated UTF-8 text. It starts as the empty text, so that a module
// never receives a null pointer for it.
class StringParam : public EffectParam
{
public:
    StringParam() : EffectParam(1) {}
    void setAsText(const QString& text) override;
    QString getAsText() const override;
    int Kind() const override { return KPKind::String; }
};
