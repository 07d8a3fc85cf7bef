#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

class ControlTarget;

// Runs the commands callers send over the bus one at a time. A command
// that arrives while one runs (its dialog lets events in), while a dialog
// is open or while an add runs waits in a short queue and runs once the
// window is free again; none ever runs inside another. A full queue, or a
// wait longer than maxWait, refuses the command with the reason.
class RemoteController : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        enum class Kind
        {
            Done,
            Failed,
            Busy
        };
        Kind kind = Kind::Done;
        QString message;
    };
    using Command = std::function<void(ControlTarget&)>;
    using Reply = std::function<void(const Outcome&)>;
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr size_t MaxQueued = 64;
    static constexpr std::chrono::milliseconds MaxWait{20000};
    // How often a waiting command looks whether the window is free.
    static constexpr std::chrono::milliseconds Poll{100};

    explicit RemoteController(ControlTarget& target, Clock clock = steadyClock(),
                              QObject* parent = nullptr);
    ~RemoteController() override;

    // reply is called exactly once: at once, or when the command has run or
    // been refused.
    void submit(Command command, Reply reply);

    size_t queued() const { return m_queue.size(); }
    bool running() const { return m_running; }

    static Clock steadyClock();

    // Runs the first waiting command once the window is free, and tells
    // those that waited too long; its timer calls it.
    void drain();

private:
    struct Waiting
    {
        Command command;
        Reply reply;
        std::chrono::milliseconds since;
    };
    void execute(const Command& command, const Reply& reply);

    ControlTarget& m_target;
    Clock m_clock;
    bool m_running = false;
    std::deque<Waiting> m_queue;
    QTimer m_poll;
};
