#pragma once

#include "effects/params/EffectParam.h"

// An IEEE double. Its texts use the decimal separator it was made with, the
// user's own unless a caller chose another.
class DoubleParam : public EffectParam
{
public:
    explicit DoubleParam(const QString& decimalSeparator);
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::Double; }
    double Value() const;

private:
    QString m_decimalSeparator;
};
