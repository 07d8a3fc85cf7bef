#pragma once

#include "effects/params/EffectParam.h"

#include <QString>
#include <memory>
#include <vector>

// The parameters of one proc, in the order of its definition text, which is
// also the order of the parameter block.
//
// Definition text: entries "name:kind=default" separated by ";".
// Value text: entries "name=value" separated by ";".
// Reading stops at the first empty entry.
class EffectParamList
{
public:
    // Double parameters read and write their texts with decimalSeparator.
    explicit EffectParamList(const QString& decimalSeparator = systemDecimalSeparatorText());
    ~EffectParamList();
    EffectParamList(const EffectParamList&) = delete;
    EffectParamList& operator=(const EffectParamList&) = delete;

    // Replaces every parameter; entries of an unknown kind are left out.
    void loadDefinition(const QString& definition);
    // Sets the parameters the entries name; the others keep their values.
    void loadValues(const QString& values);
    QString getValuesText() const;

    int count() const { return int(m_items.size()); }
    EffectParam* items(int index) const { return m_items.at(size_t(index)).get(); }
    // The last parameter whose name matches, ASCII case ignored; -1 for none.
    int indexOfName(const QString& name) const;
    // Null for a kind code outside 1..8.
    EffectParam* addParam(int kind);
    void clear();

    // One pointer per parameter to its value storage, or null without
    // parameters. Valid while the list and its values are left alone.
    std::unique_ptr<void*[]> buildBlock() const;

    static QString systemDecimalSeparatorText();

private:
    QString m_decimalSeparator;
    std::vector<std::unique_ptr<EffectParam>> m_items;
};
