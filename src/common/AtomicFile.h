#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file in one step: a reader, or a crash half-way, sees the old
// file or the new one, never a part of either. Unlike QSaveFile it keeps
// the system's reason for a failure ("No space left on device", "Read-only
// file system"), which a user needs to put it right; QSaveFile reports a
// failed commit as an unknown error.
class AtomicFile
{
public:
    explicit AtomicFile(const QString& path);
    // Without a commit the new file is dropped and the old one stays.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Each returns false once anything failed; errorString() says why.
    bool open();
    bool write(QByteArrayView bytes);
    bool commit();

    // The system's reason for the first failure; empty while none.
    const QString& errorString() const { return m_error; }

    // Writes bytes as the whole new contents of path; throws ZintaraError
    // with what + ". " + the reason.
    static void replace(const QString& path, QByteArrayView bytes, const QString& what);

private:
    bool fail(int error);
    void discard();

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_error;
};
