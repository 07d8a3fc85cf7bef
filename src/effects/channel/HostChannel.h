#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The wire between Zintara and its effect host: length-framed messages over a
// local stream socket, each with up to maxFds open files (shared pixel
// memory) passed alongside. Both ends are ours and run on one machine, so
// integers travel in the machine's own byte order.

// Owns one file descriptor.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// A message that does not read as the other end wrote it.
class ChannelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct HostMessage
{
    // One per run of the largest request, whose targets a module may each
    // have given a size (and so a file) of their own.
    static constexpr int maxFds = 64;
    static constexpr uint32_t maxBytes = 64u << 20;

    QByteArray data;
    std::vector<UniqueFd> fds;

    void putInt(int32_t value);
    void putText(const QString& text);
    void putBytes(const QByteArray& bytes);
    // Appends a duplicate of fd (the caller keeps its own) and returns its
    // position among the message's files.
    int32_t putFd(int fd);
};

// Reads a message's fields in the order they were put; throws ChannelError
// past the end.
class MessageReader
{
public:
    explicit MessageReader(HostMessage& message) : m_message(message) {}
    int32_t getInt();
    QString getText();
    QByteArray getBytes();
    // Takes the file at the position getInt() gave.
    UniqueFd takeFd(int32_t position);

private:
    const char* take(size_t bytes);

    HostMessage& m_message;
    size_t m_at = 0;
};

enum class Transfer
{
    Done,
    Closed,   // the other end is gone
    TimedOut, // nothing complete before the deadline
};

using Deadline = std::chrono::steady_clock::time_point;

Transfer sendMessage(int socket, const HostMessage& message);
// Waits until a message has begun to arrive (Done), the other end is gone
// (Closed) or the deadline has passed (TimedOut); reads nothing.
Transfer waitForMessage(int socket, const Deadline* deadline);
// Without a deadline it waits as long as it takes.
Transfer receiveMessage(int socket, HostMessage& message, const Deadline* deadline = nullptr);
