#include "thumbnails/ThumbnailWorker.h"

#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailMaker.h"

#include <mutex>
#include <pthread.h>

ThumbnailWorker::ThumbnailWorker(const Parts& parts) : m_parts(parts) {}

ThumbnailWorker::~ThumbnailWorker()
{
    requestStop();
    wait();
}

void ThumbnailWorker::start()
{
    m_thread = std::thread([this] { run(); });
    pthread_setname_np(m_thread.native_handle(), "thumbnailer");
}

void ThumbnailWorker::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ThumbnailWorker::run()
{
    try {
        processJobs();
    } catch (...) {
        // Nothing may leave a thread; the main thread learns of the end
        // below either way, and painting queues the rows again.
    }
    m_parts.sink.thumbnailerFinished();
}

void ThumbnailWorker::processJobs()
{
    while (!m_stop) {
        const std::optional<ThumbnailJob> job = m_parts.pending.takeJob();
        if (!job)
            break;
        m_parts.sink.thumbnailMade(make(*job));
    }
}

ThumbnailResult ThumbnailWorker::make(const ThumbnailJob& job)
{
    ThumbnailResult result{job.rowId, -1, job.generation, {}};
    try {
        const QImage thumbnail = m_parts.maker.make(job.fileName);
        // Asked to stop meanwhile: nothing more is stored, and the row is
        // queued again by its next paint.
        if (m_stop)
            return result;
        std::scoped_lock guard(m_parts.pending.lock());
        result.imageId = m_parts.cache.append(thumbnail);
    } catch (const ThumbnailStoreError& e) {
        result.notStored = e.message();
    } catch (...) {
        // This row stays without a thumbnail and is queued again the next
        // time it is painted; the others go on.
    }
    return result;
}
