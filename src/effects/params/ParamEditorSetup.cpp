#include "effects/params/ParamEditorSetup.h"

#include "effects/params/DoubleParam.h"
#include "effects/params/EffectParam.h"
#include "effects/params/ParamConversion.h"

namespace {

int32_t integerOr0(const QString& text)
{
    int32_t value = 0;
    return textToInt(text, value) ? value : 0;
}

} // namespace

ParamEditorSetup paramEditorSetup(const EffectParam& param)
{
    ParamEditorSetup setup;
    const QString text = param.getAsText();
    switch (param.Kind()) {
    case KPKind::Byte:
    case KPKind::Percent:
        setup.kind = ParamEditorKind::TrackBar;
        setup.maximum = param.Kind() == KPKind::Byte ? 255 : 100;
        setup.position = integerOr0(text);
        setup.text = text;
        break;
    case KPKind::Boolean:
        setup.kind = ParamEditorKind::CheckBox;
        setup.checked = integerOr0(text) != 0;
        break;
    case KPKind::Integer:
        setup.kind = ParamEditorKind::SpinEdit;
        setup.text = text;
        break;
    case KPKind::Color:
        setup.kind = ParamEditorKind::ColorButton;
        setup.color = integerOr0(text);
        break;
    case KPKind::Double:
        setup.kind = ParamEditorKind::NumberEdit;
        setup.text = text;
        if (const auto* number = dynamic_cast<const DoubleParam*>(&param))
            setup.decimalSeparator = number->decimalSeparator();
        break;
    case KPKind::File:
        setup.kind = ParamEditorKind::FileEdit;
        setup.text = text;
        break;
    default:
        setup.kind = ParamEditorKind::EditBox;
        setup.text = text;
        break;
    }
    return setup;
}

QString trackBarValueText(int position)
{
    return QString::number(position);
}

QString checkBoxValueText(bool checked)
{
    return checked ? QStringLiteral("True") : QStringLiteral("False");
}

QString colorValueText(int32_t color)
{
    return QString::number(color);
}
