#include "settingsui/WindowGeometry.h"

#include "settings/SavedGeometry.h"

#include <QWidget>

void captureWidgetGeometry(SavedGeometry& data, const QWidget& widget)
{
    data.isMaximized = widget.isWindow() && widget.isMaximized();
    if (data.isMaximized) {
        // What the next start wants is the size the window returns to.
        const QRect normal = widget.normalGeometry();
        data.width = normal.width();
        data.height = normal.height();
        data.left = normal.left();
        data.top = normal.top();
        return;
    }
    // x() and y() are what move() takes back: the frame's corner for a window.
    data.width = widget.width();
    data.height = widget.height();
    data.left = widget.x();
    data.top = widget.y();
}

void restoreWidgetGeometry(const SavedGeometry& data, QWidget& widget)
{
    if (data.width > 0)
        widget.resize(data.width, widget.height());
    if (data.height > 0)
        widget.resize(widget.width(), data.height);
    if (data.top > 0)
        widget.move(widget.x(), data.top);
    if (data.left > 0)
        widget.move(data.left, widget.y());
}
