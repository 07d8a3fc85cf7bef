#pragma once

#include <QToolButton>
#include <cstdint>

// A button that shows one colour and drops down a palette to choose
// another ("Other..." opens the colour dialog). Colours are Windows colour
// values: red in the lowest byte, then green, then blue.
class ColorDropDownButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorDropDownButton(QWidget* parent = nullptr);

    int32_t color() const { return m_color; }
    // Emits colorChanged when the value changes.
    void setColor(int32_t color);

    static QColor toQColor(int32_t color);
    static int32_t fromQColor(const QColor& color);

signals:
    void colorChanged(int32_t color);

private:
    void buildMenu();
    void updateSwatch();

    int32_t m_color = 0;
};
