#pragma once

#include <QString>

// Holds an exclusive flock on a lock file for the life of the object. The
// kernel drops it when the process ends, so a crash never leaves it stale.
class SingleInstance
{
public:
    // Lock file "KorvaneZintara.lock" in the runtime folder.
    SingleInstance();
    explicit SingleInstance(const QString& lockFilePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another process holds the lock.
    bool isFirst() const { return m_fd >= 0; }
    static QString defaultLockFilePath();

private:
    int m_fd = -1;
};
