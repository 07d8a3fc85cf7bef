#pragma once

#include <cstdint>

// The saved size and place of one window or panel; -1 means unset. The
// window that owns the widget reads and applies it (settingsui/WindowGeometry.h).
class SavedGeometry
{
public:
    int32_t width = -1;
    int32_t height = -1;
    int32_t top = -1;
    int32_t left = -1;
    bool isMaximized = false;
};
