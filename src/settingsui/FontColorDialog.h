#pragma once

#include "settings/FontData.h"

#include <QDialog>

class ColorButton;
class QFontDialog;

// The font dialog of the list font: face, size and style, and the colour
// the list draws its text in.
class FontColorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontColorDialog(QWidget* parent = nullptr);

    void setFontData(const FontData& font);
    FontData fontData() const;

    QFontDialog* fontChooser() const { return m_chooser; }
    ColorButton* colorButton() const { return m_color; }

private:
    QFontDialog* m_chooser;
    ColorButton* m_color;
    FontData m_font;
};
