#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// What a crash or a display that goes away must not take with it: the
// position in the list and whether the automatic change runs.
struct ChangeState
{
    int32_t position = 0;
    bool autoChangeRunning = false;
    bool operator==(const ChangeState&) const = default;
};

// Saves the settings soon after the position or the automatic change's
// state changed, instead of only at exit: the first change at once, then at
// most one write every spacing, the last state of a burst written when its
// time comes. A state equal to the one last written (or read at the start)
// writes nothing. A failed write is told on standard error and tried again
// only at the next change.
class ChangeStateSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds DefaultSpacing{5};

    // read: the state now (its value here is taken as the one on disk);
    // save: writes the settings whole; throws ZintaraError.
    ChangeStateSaver(std::function<ChangeState()> read, std::function<void()> save,
                     std::chrono::milliseconds spacing = DefaultSpacing, QObject* parent = nullptr);

    // The state may have changed.
    void changed();

private:
    void write();

    std::function<ChangeState()> m_read;
    std::function<void()> m_save;
    std::chrono::milliseconds m_spacing;
    ChangeState m_written;
    std::optional<std::chrono::steady_clock::time_point> m_lastWrite;
    QTimer m_timer;
};
