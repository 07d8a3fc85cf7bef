#pragma once

#include "online/DownloadFile.h"

#include <QObject>
#include <atomic>
#include <thread>

// One fetch on a thread of its own, so that the window goes on while a
// server is slow. It starts when made and reports once, through the event
// loop of the thread that made it. Destroying it cancels the fetch and waits
// for the thread, which ends within about a second.
class BackgroundDownload : public QObject
{
    Q_OBJECT
public:
    BackgroundDownload(const QString& url, const QString& localPath, const DownloadLimits& limits,
                       QObject* parent = nullptr);
    ~BackgroundDownload() override;
    BackgroundDownload(const BackgroundDownload&) = delete;
    BackgroundDownload& operator=(const BackgroundDownload&) = delete;

    // Asks the fetch to end; finished still comes, with the result "Cancelled".
    void cancel() { m_cancel = true; }
    bool cancelled() const { return m_cancel; }
    // Until finished has been emitted.
    bool running() const { return m_running; }

signals:
    void finished(const DownloadResult& result);

private:
    void report(const DownloadResult& result);

    std::atomic<bool> m_cancel{false};
    bool m_running = true;
    std::thread m_thread;
};
