#pragma once

#include "settings/ColorChoice.h"

#include <QToolButton>

// A button showing a colour, with a drop-down palette and "Other..." for
// any colour. Palette entries are fixed colours.
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    ColorChoice color() const { return m_color; }
    void setColor(ColorChoice color);

signals:
    void colorChanged(ColorChoice color);

private:
    void chooseOther();

    ColorChoice m_color;
};
