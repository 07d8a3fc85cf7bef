#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MountTable;

// Whether the picture file of a row is still there, as the list painting
// asks at every paint.
enum class RowFileState
{
    Present,
    // The file was deleted (or is a folder now), alone or with its folder:
    // gone for good.
    Gone,
    // The file's disk is away: not mounted, unplugged, a share that is down.
    // The file may come back.
    Unreachable,
};

// Where disks that come and go are mounted, so that a file of an absent
// disk is told from a deleted one.
struct DiskPlaces
{
    // Folders where desktops and users mount removable disks: a folder
    // depth levels below root (each level one folder, or the given name),
    // such as root "/run/media" with levels {"", ""} for /run/media/*/*.
    // An empty name stands for any.
    struct Removable
    {
        QString root;
        QStringList levels;
    };

    const MountTable& mounts;
    QList<Removable> removable;

    // This machine's tables; /media/*, /media/USER/*, /run/media/*/*, /mnt
    // and /mnt/*.
    static const DiskPlaces& system();
};

// A missing file is on an absent disk when its folder, or the nearest folder
// above it that is there, is an empty folder where removable disks are
// mounted or a mount point of the system's table with no disk on it now;
// so is it when one of its missing folders is such a place (a mount point
// that was removed), and when only the root folder is left of its path.
// Any other missing file is gone.
RowFileState rowFileState(const QString& fileName, const DiskPlaces& places = DiskPlaces::system());
