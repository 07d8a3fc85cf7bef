#pragma once

#include "effects/params/EffectParam.h"

// An IEEE double. Its texts use the decimal separator it was made with, the
// user's own unless a caller chose another.
class DoubleParam : public EffectParam
{
public:
    explicit DoubleParam(const QString& decimalSeparator);
    void setAsText(const QString& text) override;
    QString getAsText() const override;
    int Kind() const override { return KPKind::Double; }
    double value() const;
    const QString& decimalSeparator() const { return m_decimalSeparator; }

private:
    QString m_decimalSeparator;
};
