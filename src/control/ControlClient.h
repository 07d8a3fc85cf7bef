#pragma once

#include "control/ControlVerbs.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QEventLoop;

// What a verb printed and how it ended.
struct VerbResult
{
    VerbStatus status = VerbStatus::Done;
    QString output; // standard output
    QString error;  // standard error, the reason of a failure
};

// The command line's side: sends a verb to the running Zintara over the
// bus, starting one in the tray first where none runs and the verb asks
// for one. Every wait runs an event loop that cancel() ends.
class ControlClient : public QObject
{
    Q_OBJECT
public:
    // Starts a Zintara in the tray; false when it cannot be started.
    using Start = std::function<bool()>;

    ControlClient(QDBusConnection bus, Start start,
                  std::chrono::milliseconds startWait = std::chrono::seconds(60),
                  QObject* parent = nullptr);
    ~ControlClient() override;

    VerbResult run(const VerbCommand& command);
    // A signal asked the program to end: the wait ends, and the verb fails.
    void cancel();

    // For a second start: "Change" (-1, -2) or "Show" (a plain start, -0)
    // on a Zintara that runs, waiting a while for one that is starting.
    // None when no Zintara can be reached.
    std::optional<VerbResult> callRunning(const QString& method, std::chrono::milliseconds wait);

private:
    bool running() const;
    // Waits until the name has an owner (or none, for vanish); false on
    // time-out or cancel.
    bool waitForOwner(bool vanish, std::chrono::milliseconds wait);
    // One call; an error reply becomes the result's reason.
    VerbResult call(const QString& method, const QVariantList& arguments,
                    std::chrono::milliseconds timeout, QVariant* value = nullptr);
    VerbResult status(bool json);

    QDBusConnection m_bus;
    Start m_start;
    std::chrono::milliseconds m_startWait;
    QEventLoop* m_loop = nullptr;
    bool m_cancelled = false;
};
