#pragma once

#include "common/ZintaraError.h"
#include "platform/DesktopRecord.h"

#include <QSize>
#include <QString>
#include <functional>
#include <mutex>

class DesktopLayer;
class PluginRegistry;
class Settings;
struct ImageEntry;

// The entry's picture is missing or cannot be decoded: the change was not
// made, though the entry was reached.
class PictureNotLoadedError : public ZintaraError
{
public:
    explicit PictureNotLoadedError(const QString& fileName)
        : ZintaraError(QStringLiteral("Cannot load image \"%1\"").arg(fileName))
    {}
};

// Turns one list entry into the desktop wallpaper: the picture at full
// size, the entry's effect, the size the placement asks for, the file
// "wallpaperZZX.bmp" in the data folder, the desktop record, and the
// desktop asked to show it.
class WallpaperSetter
{
public:
    struct Context
    {
        // The lock of PendingThumbnails, held for the whole composition.
        std::recursive_mutex& thumbnailLock;
        const Settings& options;
        DesktopLayer& desktop;
        QString dataFolder;
        // The plug-ins, read at each change: the registry may come later.
        std::function<const PluginRegistry*()> registry;
        // The primary screen's size in device pixels, asked at each change.
        std::function<QSize()> screenSize;
        // The bounding box of all screens, for Span; the primary screen's
        // size when not given.
        std::function<QSize()> desktopSize = {};
    };

    explicit WallpaperSetter(Context context) : m_context(std::move(context)) {}

    // Throws PictureNotLoadedError for a missing or unreadable picture, and
    // ZintaraError when the effect, the output file or the desktop record
    // fails; the desktop then keeps what it showed.
    void setWallpaper(const ImageEntry& entry);

    QString outputPath() const { return m_context.dataFolder + QStringLiteral("wallpaperZZX.bmp"); }

    // The bitmap's size for a picture of that size on that screen; for Fill
    // the size that covers the screen, which the change then cuts to it.
    static QSize targetSize(const Settings& options, QSize picture, QSize screen);
    // What "desktop.ini" records for the file shown with the options'
    // placement, in the strings it keeps.
    static DesktopValues desktopValues(const Settings& options, const QString& file);
    // What the desktop is asked to show: the file with the options'
    // placement. Tiling wins over stretching, and XY with its origin at 0, 0
    // is centred.
    static WallpaperRequest desktopRequest(const Settings& options, const QString& file);

private:
    Context m_context;
};
