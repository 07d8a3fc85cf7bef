#pragma once

#include <cstdint>

class QWidget;

// The saved size and place of one window or panel; -1 means unset.
class TKOptionFormData
{
public:
    int32_t width = -1;
    int32_t height = -1;
    int32_t top = -1;
    int32_t left = -1;
    bool isMaximized = false;

    // The window or panel served; not owned.
    QWidget* widget = nullptr;

    // Reads the served widget's size and place (the normal, not maximized,
    // geometry of a top-level window) and whether it is maximized.
    void Capture();
    // Applies width, height, top, left in this order, each only when above 0.
    void Restore() const;
};
