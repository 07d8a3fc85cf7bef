#pragma once

#include <QColor>
#include <cstdint>

// Colours as the settings keep them: 0x00BBGGRR, or a system colour with
// 0xFF in the high byte and its index in the low byte.
namespace WindowsColor {

bool isSystemColor(int32_t value);
// A system colour becomes the application palette's matching role.
QColor toQColor(int32_t value);
int32_t fromQColor(const QColor& color);

} // namespace WindowsColor
