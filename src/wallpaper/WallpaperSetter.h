#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <mutex>

#include "common/ZintaraError.h"

class DesktopLayer;
class TFXPlugins;
class TKApplicationOption;
struct TImageEntry;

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
// desktop told to show it.
class WallpaperSetter
{
public:
    struct Context
    {
        std::recursive_mutex& imageLock;
        // The lock of PendingThumbnails, held for the whole composition.
        std::recursive_mutex& thumbnailLock;
        const TKApplicationOption& options;
        DesktopLayer& desktop;
        QString dataFolder;
        // The plug-ins, read at each change: the registry may come later.
        std::function<const TFXPlugins*()> registry;
        // The primary screen's size in device pixels, asked at each change.
        std::function<QSize()> screenSize;
    };

    explicit WallpaperSetter(Context context) : m_context(std::move(context)) {}

    // Throws PictureNotLoadedError for a missing or unreadable picture, and
    // ZintaraError when the effect, the output file or the desktop record
    // fails; the desktop then keeps what it showed.
    void SetWallpaper(const TImageEntry& entry);

    QString outputPath() const { return m_context.dataFolder + QStringLiteral("wallpaperZZX.bmp"); }

    // The bitmap's size for a picture of that size on that screen.
    static QSize targetSize(const TKApplicationOption& options, QSize picture, QSize screen,
                            std::recursive_mutex& imageLock);

private:
    Context m_context;
};
