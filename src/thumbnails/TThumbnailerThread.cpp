#include "thumbnails/TThumbnailerThread.h"

#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ShellImageExtract.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailPlaceholders.h"

#include <QFileInfo>
#include <mutex>
#include <pthread.h>

TThumbnailerThread::TThumbnailerThread(const Parts& parts) : m_parts(parts) {}

TThumbnailerThread::~TThumbnailerThread()
{
    requestStop();
    wait();
}

void TThumbnailerThread::start()
{
    m_thread = std::thread([this] { run(); });
    pthread_setname_np(m_thread.native_handle(), "thumbnailer");
}

void TThumbnailerThread::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TThumbnailerThread::run()
{
    try {
        Execute();
    } catch (...) {
        // Nothing may leave a thread; the main thread learns of the end
        // below either way, and painting queues the rows again.
    }
    m_parts.host.thumbnailerFinished();
}

void TThumbnailerThread::Execute()
{
    size_t pending = SnapshotQueue();
    while (pending > 0 && !m_stop) {
        ImageNode* current = TakeFirst();
        const ThumbnailerHost::Check check =
            current ? m_parts.host.checkVisible(current) : ThumbnailerHost::Check{};
        // A row scrolled out of view leaves the queue; painting queues it
        // again when it comes back.
        if (!check.hasEntry || !check.visible) {
            pending = RemoveCurrent(current);
            continue;
        }
        try {
            const QImage thumbnail = makeThumbnail(check.fileName);
            int imageId = -1;
            {
                std::scoped_lock guard(m_parts.pending.lock());
                imageId = m_parts.cache.append(thumbnail);
            }
            m_parts.host.thumbnailReady(current, imageId);
        } catch (const ThumbnailStoreError& e) {
            m_parts.host.thumbnailNotStored(current, e.message());
        } catch (...) {
            // This row stays without a thumbnail and is queued again the
            // next time it is painted; the others go on.
            m_parts.host.thumbnailReady(current, -1);
        }
        pending = RemoveCurrent(current);
    }
}

size_t TThumbnailerThread::SnapshotQueue()
{
    return m_parts.pending.size();
}

ImageNode* TThumbnailerThread::TakeFirst()
{
    return m_parts.pending.first();
}

QImage TThumbnailerThread::makeThumbnail(const QString& fileName) const
{
    if (!QFileInfo(fileName).isFile())
        return m_parts.placeholders.fileNotFound();
    QImage thumbnail;
    if (m_parts.extractor.ExtractShellThumbnail(fileName, thumbnail) && thumbnail.width() > 0 &&
        thumbnail.height() > 0)
        return thumbnail;
    return m_parts.placeholders.noThumbnail();
}

size_t TThumbnailerThread::RemoveCurrent(ImageNode* current)
{
    std::scoped_lock guard(m_parts.pending.lock());
    if (current)
        m_parts.pending.remove(current);
    return m_parts.pending.size();
}
