#pragma once

#include <QObject>

class QSocketNotifier;

// Tells the program that the session is ending: the desktop's session manager
// asks to save (commitDataRequest), or the process got SIGTERM (logout on
// desktops without a session manager, system shutdown, `kill`), SIGINT
// (Ctrl+C in its terminal) or SIGHUP (its terminal closed).
class SessionEndWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

    // True once one of those signals came while a watcher was installed,
    // from the moment it came: a wait outside the event loop (a thread, a
    // blocking wait for a child) ends on it.
    static bool endRequested();

signals:
    // Save what must survive; the session may end right after.
    void sessionEnding();
    // After sessionEnding: the process was asked to end by a signal.
    void terminateRequested();

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
