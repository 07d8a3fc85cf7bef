#pragma once

#include <QString>
#include <cstdint>

class EffectParam;

// Which editor a parameter gets, by its kind.
enum class ParamEditorKind
{
    TrackBar,    // byte 0..255 and percent 0..100, with a value label
    CheckBox,    // boolean
    SpinEdit,    // integer over the full 32-bit range
    ColorButton, // color, with the "+" pick button
    NumberEdit,  // double: an edit box that takes decimal numbers only
    EditBox,     // string
    FileEdit,    // file, with the ".." browse button
};

// What an editor shows when it is made for a parameter.
struct ParamEditorSetup
{
    ParamEditorKind kind = ParamEditorKind::EditBox;
    int minimum = 0; // track bars only
    int maximum = 0;
    // Track bar: the stored value, which the bar itself clamps to its range
    // while the value label keeps showing the stored text.
    int position = 0;
    bool checked = false;
    int32_t color = 0;
    // Edit boxes, spin edits and value labels.
    QString text;
    // Number edits: the separator their parameter reads.
    QString decimalSeparator;
};

ParamEditorSetup paramEditorSetup(const EffectParam& param);

// The texts editors hand their parameters at an apply.
QString trackBarValueText(int position);
QString checkBoxValueText(bool checked);
QString colorValueText(int32_t color);
