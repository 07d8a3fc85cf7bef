#pragma once

#include "platform/Monitor.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

// How the wallpaper sits on the desktop.
// Stored in "config.ini" as pPos, these numbers; a stored number outside
// them is held as it is and places nothing.
// Stored as "pPos": the numbers never change meaning.
enum class Placement : int32_t
{
    Tile = 0,
    Center = 1,
    Stretch = 2,
    XY = 3,
    // Scaled up or down to cover the screen, the overflow cut equally from
    // both sides: no bars.
    Fill = 4,
    // Scaled up or down to fit inside the screen, the rest background.
    Fit = 5,
    // One picture over the bounding box of all monitors, with Fill's rule
    // over the whole box; each monitor shows its part.
    Span = 6,
};

// The desktop's wallpaper values, kept as text in an INI file of our own
// ("desktop.ini" in the data folder, section "Control Panel\Desktop") in the
// place where a Windows desktop keeps them in its registry.
struct DesktopValues
{
    QString Wallpaper;
    QString TileWallpaper = QStringLiteral("0");
    QString WallpaperStyle = QStringLiteral("0");
    QString WallpaperOriginX = QStringLiteral("0");
    QString WallpaperOriginY = QStringLiteral("0");

    bool operator==(const DesktopValues&) const = default;
};

namespace DesktopRecord {

// Missing values read as the defaults above.
DesktopValues read(const QString& path);
// Writes the five values in their order, keeping the rest of the file.
// Throws ZintaraError "Unable to write to <path>".
void write(const QString& path, const DesktopValues& values);

} // namespace DesktopRecord

// What the desktop is asked to show.
struct WallpaperRequest
{
    QString file;
    Placement placement = Placement::Center;
    int originX = 0;
    int originY = 0;
    // The file's pixels when the caller still has them in memory, so that a
    // backend that draws them itself need not read the file back.
    QImage pixels;
    // The pixels are what the desktop is to show and file holds the picture
    // before it was placed: the pixels go to a file of their own.
    bool pixelsOnly = false;
    // With a picture of its own for each monitor, composed into file for the
    // whole desktop (placement Span): each monitor's share in a file of its
    // own, for desktops that set a picture per monitor. Empty otherwise.
    struct MonitorPicture
    {
        Monitor monitor;
        QString file;
        bool operator==(const MonitorPicture&) const = default;
    };
    std::vector<MonitorPicture> monitors = {};

    bool operator==(const WallpaperRequest&) const = default;
};
