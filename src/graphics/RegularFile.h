#pragma once

#include <QString>
#include <cstdint>

class QFile;

// A picture file opened for reading. Only a regular file opens: a named
// pipe named like a picture would hold the reader in open() until some other
// program writes to it, and a device would never end, so either fails as a
// damaged file does. Nothing here ever waits on the file.
class RegularFile
{
public:
    // Fails (isOpen() false, errno set) for anything but a regular file.
    static RegularFile open(const QString& path);

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    // The size when it was opened.
    uint64_t size() const { return m_size; }
    // Hands the descriptor over; this no longer closes it.
    int release();
    // Hands the descriptor over to file, which closes it from then on;
    // false (the descriptor still ours) when QFile refuses it.
    bool handTo(QFile& file);

private:
    explicit RegularFile(int fd) : m_fd(fd) {}

    int m_fd = -1;
    uint64_t m_size = 0;
};
