#pragma once

#include "previewui/FullPreviewWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ImageListView;
class PluginRegistry;
class QAction;
class QWidget;
class Settings;

// "Full Preview": the focused row's picture on the whole screen under the
// mouse. Return there makes the shown row the wallpaper the way a row
// chosen in the list is: it becomes the focused row and "Current" runs.
class FullPreviewCommand : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ImageListView& list;
        const Settings& options;
        std::function<const PluginRegistry*()> registry;
        QAction& openAction;
        QAction& setWallpaperAction;
        // The full preview's owner, which it closes with.
        QWidget& window;
    };

    FullPreviewCommand(const Parts& parts, QObject* parent = nullptr);

    // Nothing without a focused row; a full preview already open gives way
    // to the new one.
    void open();
    // The one open now, else null.
    FullPreviewWindow* window() const { return m_window; }

private:
    Parts m_parts;
    QPointer<FullPreviewWindow> m_window;
};
