#include "settings/TKOptionFormData.h"

#include <QWidget>

void TKOptionFormData::Capture()
{
    if (!widget)
        return;
    isMaximized = widget->isWindow() && widget->isMaximized();
    if (isMaximized) {
        // What the next start wants is the size the window returns to.
        const QRect normal = widget->normalGeometry();
        width = normal.width();
        height = normal.height();
        left = normal.left();
        top = normal.top();
        return;
    }
    // x() and y() are what move() takes back: the frame's corner for a window.
    width = widget->width();
    height = widget->height();
    left = widget->x();
    top = widget->y();
}

void TKOptionFormData::Restore() const
{
    if (!widget)
        return;
    if (width > 0)
        widget->resize(width, widget->height());
    if (height > 0)
        widget->resize(widget->width(), height);
    if (top > 0)
        widget->move(widget->x(), top);
    if (left > 0)
        widget->move(left, widget->y());
}
