#pragma once

#include <QKeyCombination>
#include <QString>
#include <cstdint>

// Short cuts are stored as 16-bit codes, the form config.ini keeps: the low
// byte is a virtual-key code, 0x2000 adds Shift, 0x4000 Ctrl, 0x8000 Alt.
namespace KeyCodes {

constexpr uint16_t ShiftBit = 0x2000;
constexpr uint16_t CtrlBit = 0x4000;
constexpr uint16_t AltBit = 0x8000;

inline uint8_t virtualKey(uint16_t code)
{
    return uint8_t(code & 0xff);
}

// "Shift+", "Ctrl+", "Alt+" in this order, then the key's name: "Ctrl+X",
// "Del", "F5". Empty for 0.
QString shortCutToText(uint16_t code);
// The key's name alone.
QString keyName(uint8_t virtualKey);

// The X keysym of a virtual key; 0 when there is none.
uint32_t toKeysym(uint8_t virtualKey);
// The Qt key of a virtual key; Qt::Key_unknown when there is none.
Qt::Key toQtKey(uint8_t virtualKey);
QKeyCombination toQt(uint16_t code);
// The other way, for key editors; 0 when the key has no virtual-key code.
uint16_t fromQt(QKeyCombination combination);

} // namespace KeyCodes
