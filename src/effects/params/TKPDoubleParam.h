#pragma once

#include "effects/params/TKPParam.h"

// An IEEE double. Its texts use the decimal separator it was made with, the
// user's own unless a caller chose another.
class TKPDoubleParam : public TKPParam
{
public:
    explicit TKPDoubleParam(const QString& decimalSeparator);
    void SetAsText(const QString& text) override;
    QString GetAsText() const override;
    int Kind() const override { return KPKind::Double; }
    double Value() const;

private:
    QString m_decimalSeparator;
};
