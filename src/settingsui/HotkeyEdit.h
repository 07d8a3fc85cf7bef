#pragma once

#include <QKeyCombination>
#include <QLineEdit>
#include <cstdint>

// Records a key combination as it is pressed: a key with Shift, Ctrl and
// Alt, shown with the names of the hot-key captions ("Ctrl+Alt+K") and
// held as a short-cut code (KeyCodes). A key pressed without a modifier
// gets Ctrl. Backspace alone clears it. The Windows key is not part of
// the code; the dialog has a box of its own for it.
class HotkeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HotkeyEdit(QWidget* parent = nullptr);

    uint16_t code() const { return m_code; }
    void setCode(uint16_t code);

    // The code a pressed combination records; 0 when it is no key of ours
    // (a modifier alone, or a key without a virtual-key code).
    static uint16_t recorded(QKeyCombination pressed);
    // What the edit shows for a code: its text, or "None".
    static QString textOf(uint16_t code);

signals:
    void codeChanged(uint16_t code);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    uint16_t m_code = 0;
    // Modifiers are held and no key has come yet.
    bool m_partial = false;
};
