#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether the picture file of a row is still there, as the list painting
// asks at every paint.
enum class RowFileState
{
    Present,
    // The file was deleted (or is a folder now), alone or with its folder:
    // gone for good.
    Gone,
    // The folder cannot be reached: a disk that is not mounted, a share
    // that is down. The file may come back.
    Unreachable,
};

// Where the system tells which disks are meant to be mounted and which are,
// so that a folder missing from an absent disk is told from a deleted one.
struct MountPlaces
{
    // Tables in the fstab format: the mount point is the second field.
    QString fstabFile;
    QString mountsFile;
    // Folders in which desktops mount removable disks.
    QStringList removableFolders;

    // /etc/fstab, this process's mounts, /media, /media/USER,
    // /run/media/USER and /mnt.
    static const MountPlaces& system();
};

RowFileState rowFileState(const QString& fileName,
                          const MountPlaces& places = MountPlaces::system());

// The absolute mount points a table in the fstab format names, escapes such
// as \040 undone. A file that cannot be read names none; only its first
// megabyte is read.
QStringList mountPointsIn(const QString& tableFile);
// The same for the table's text.
QStringList mountPointsInTable(const QByteArray& table);
