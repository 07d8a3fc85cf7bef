#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <thread>

class ImageNode;
class PendingThumbnails;
class ShellImageExtract;
class ThumbnailCache;
class ThumbnailPlaceholders;

// What the worker asks of the main thread. The worker never touches a row:
// it reads one only through checkVisible, which runs on the main thread
// while the worker waits, and reports back only through thumbnailReady.
class ThumbnailerHost
{
public:
    struct Check
    {
        bool hasEntry = false; // the row is still queued
        QString fileName;
        bool visible = false; // its whole rectangle meets the list's client area
    };

    virtual ~ThumbnailerHost() = default;
    // Runs on the main thread and returns its answer; the caller holds no lock.
    virtual Check checkVisible(ImageNode* row) = 0;
    // Queued to the main thread; returns at once. imageId -1: no thumbnail
    // could be made for the row.
    virtual void thumbnailReady(ImageNode* row, int imageId) = 0;
    // As thumbnailReady with -1, when the store refused the thumbnail;
    // reason names the file and the system's reason.
    virtual void thumbnailNotStored(ImageNode* row, const QString& reason) = 0;
    // The loop has ended; the last thing the worker does.
    virtual void thumbnailerFinished() = 0;
};

// The background thread that makes thumbnails for the rows of
// PendingThumbnails, position 0 first, until the queue is empty or it is
// asked to stop.
class TThumbnailerThread
{
public:
    struct Parts
    {
        PendingThumbnails& pending;
        ThumbnailCache& cache;
        const ShellImageExtract& extractor;
        const ThumbnailPlaceholders& placeholders;
        ThumbnailerHost& host;
    };

    explicit TThumbnailerThread(const Parts& parts);
    // Asks the loop to stop and waits for it.
    ~TThumbnailerThread();
    TThumbnailerThread(const TThumbnailerThread&) = delete;
    TThumbnailerThread& operator=(const TThumbnailerThread&) = delete;

    void start();
    void requestStop() { m_stop = true; }
    // Waits until the thread has ended; at once when it was never started.
    void wait();

    // The loop itself, on the calling thread: tests run it without a thread.
    void Execute();

private:
    void run();
    size_t SnapshotQueue();
    ImageNode* TakeFirst();
    // The thumbnail of a file, or the placeholder that stands in for it.
    QImage makeThumbnail(const QString& fileName) const;
    size_t RemoveCurrent(ImageNode* current);

    Parts m_parts;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
