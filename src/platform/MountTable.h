#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the system says of its disks: which folders have a disk mounted on
// them now, and which the system's table mounts (or lets a user mount).
// Mount points are absolute and cleaned ("/media/usb").
class MountTable
{
public:
    virtual ~MountTable() = default;
    // Mount points of the mounts this process sees now.
    virtual QStringList mountedNow() const = 0;
    // Mount points the system's table names, mounted now or not.
    virtual QStringList listedInTable() const = 0;
};

// This machine's: /proc/self/mountinfo and /etc/fstab, read at each call,
// as disks come and go while the program runs.
class SystemMountTable : public MountTable
{
public:
    QStringList mountedNow() const override;
    QStringList listedInTable() const override;
};

// The absolute mount points of a table in the fstab format (the second
// field), escapes such as \040 undone.
QStringList fstabMountPoints(const QByteArray& table);
// The same for a table in the mountinfo format (the fifth field).
QStringList mountInfoMountPoints(const QByteArray& table);
// The first megabyte of a table file: larger ones are not the system's.
// Empty when it cannot be read.
QByteArray readMountTable(const QString& path);
