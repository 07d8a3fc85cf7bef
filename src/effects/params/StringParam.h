#pragma once

#include "effects/params/EffectParam.h"

// A NUL-terminated UTF-8 text. It starts as the empty text, so that a module
// never receives a null pointer for it.
class StringParam : public EffectParam
{
public:
    StringParam() : EffectParam(1) {}
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::String; }
};
