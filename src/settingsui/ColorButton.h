#pragma once

#include <QToolButton>
#include <cstdint>

// A button showing a colour, with a drop-down palette and "Other..." for
// any colour. Holds the colour as the settings keep it (WindowsColor).
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    int32_t color() const { return m_color; }
    void setColor(int32_t color);

signals:
    void colorChanged(int32_t color);

private:
    void chooseOther();

    int32_t m_color = 0;
};
