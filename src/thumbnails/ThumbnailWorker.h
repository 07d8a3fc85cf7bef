#pragma once

#include "thumbnails/ThumbnailJob.h"

#include <atomic>
#include <thread>

class PendingThumbnails;
class ThumbnailCache;
class ThumbnailMaker;

// Where the worker's results go. Both calls return at once: the worker
// never waits for the main thread.
class ThumbnailSink
{
public:
    virtual ~ThumbnailSink() = default;
    // On the worker, for every job it took, whatever became of it.
    virtual void thumbnailMade(const ThumbnailResult& result) = 0;
    // The loop has ended; the last thing the worker does.
    virtual void thumbnailerFinished() = 0;
};

// The background thread that makes the thumbnails of the jobs of
// PendingThumbnails, position 0 first, until no job for the screen is left
// or it is asked to stop. It reads no row: a job carries what it needs.
class ThumbnailWorker
{
public:
    struct Parts
    {
        PendingThumbnails& pending;
        ThumbnailCache& cache;
        const ThumbnailMaker& maker;
        ThumbnailSink& sink;
    };

    explicit ThumbnailWorker(const Parts& parts);
    // Asks the loop to stop and waits for it.
    ~ThumbnailWorker();
    ThumbnailWorker(const ThumbnailWorker&) = delete;
    ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

    void start();
    void requestStop() { m_stop = true; }
    // Waits until the thread has ended; at once when it was never started.
    // The worker finishes the thumbnail under way first.
    void wait();

    // The loop itself, on the calling thread: tests run it without a thread.
    void processJobs();

private:
    void run();
    ThumbnailResult make(const ThumbnailJob& job);

    Parts m_parts;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
