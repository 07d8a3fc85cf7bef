#include "thumbnails/ThumbnailController.h"

#include "common/ZintaraError.h"
#include "imagelist/rows/ImageTree.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ShellImageExtract.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailPlaceholders.h"

#include <QFile>
#include <QMetaObject>

ThumbnailController::ThumbnailController(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)),
      m_cache(std::make_unique<ThumbnailCache>(m_parts.pending.lock())),
      m_extractor(std::make_unique<ShellImageExtract>(m_parts.shared)),
      m_placeholders(std::make_unique<ThumbnailPlaceholders>())
{}

ThumbnailController::~ThumbnailController()
{
    TerminateThumbnailer();
}

void ThumbnailController::setRowVisibleCheck(std::function<bool(const ImageNode*)> check)
{
    m_rowVisible = std::move(check);
}

void ThumbnailController::DoThumbnail(PendingThumbnails& pending, ImageNode* row)
{
    if (!row || row->entry().ImageId != -1)
        return;
    // Its thumbnail is made already and on its way to the row.
    if (const auto awaited = m_awaited.find(row);
        awaited != m_awaited.end() && awaited->second.rowId == row->id())
        return;
    pending.moveToFront(row);
    startThumbnailer();
}

void ThumbnailController::startThumbnailer()
{
    if (Thumbnailer || m_stopping)
        return;
    {
        std::scoped_lock guard(m_callMutex);
        m_workerDone = false;
        m_callWaiting = false;
        m_callAnswer.reset();
    }
    auto worker = std::make_unique<TThumbnailerThread>(
        TThumbnailerThread::Parts{m_parts.pending, *m_cache, *m_extractor, *m_placeholders, *this});
    // Kept only once it runs: a worker that never started would never end.
    worker->start();
    Thumbnailer = std::move(worker);
    ChangeThumbnailStatus(true);
}

void ThumbnailController::ChangeThumbnailStatus(bool running)
{
    m_thumbnailerRunning = running;
}

void ThumbnailController::TerminateThumbnailer()
{
    if (!Thumbnailer)
        return;
    m_stopping = true;
    Thumbnailer->requestStop();
    for (;;) {
        std::unique_lock lock(m_callMutex);
        m_callChanged.wait(lock, [this] { return m_callWaiting || m_workerDone; });
        if (m_workerDone)
            break;
        lock.unlock();
        serveCall();
    }
    thumbnailerTerminated();
    m_stopping = false;
}

void ThumbnailController::thumbnailerTerminated()
{
    if (Thumbnailer) {
        // Past its last step already: this only collects the thread.
        Thumbnailer->wait();
        Thumbnailer.reset();
    }
    ChangeThumbnailStatus(false);
}

void ThumbnailController::workerEnded()
{
    {
        std::scoped_lock guard(m_callMutex);
        // Collected by TerminateThumbnailer already, or a newer worker runs.
        if (!Thumbnailer || !m_workerDone)
            return;
    }
    thumbnailerTerminated();
    // Rows painted between the worker's last look at the queue and its end
    // found it still running and started none; they would wait for the
    // next paint.
    try {
        if (m_parts.pending.size() > 0)
            startThumbnailer();
    } catch (const std::exception& e) {
        if (m_parts.showError)
            m_parts.showError(QString::fromLocal8Bit(e.what()));
    }
}

void ThumbnailController::RecreateThumbnail()
{
    TerminateThumbnailer();
    m_parts.pending.clear();
    m_awaited.clear();
    m_storeFailureTold = false;
    {
        std::scoped_lock guard(m_parts.pending.lock());
        m_parts.tree.forEachRow([this](ImageNode& row) { m_parts.tree.setImageId(&row, -1); });
        try {
            m_cache->recreate(m_parts.cachePath);
        } catch (...) {
            // The caller tells why the cache could not be made; a closed
            // store refusing thumbnails later says nothing new.
            m_storeFailureTold = true;
            if (m_parts.repaint)
                m_parts.repaint();
            throw;
        }
    }
    if (m_parts.repaint)
        m_parts.repaint();
}

// --- the worker's calls -------------------------------------------------

ThumbnailerHost::Check ThumbnailController::checkVisible(ImageNode* row)
{
    std::unique_lock lock(m_callMutex);
    m_callRow = row;
    m_callAnswer.reset();
    m_callWaiting = true;
    m_callChanged.notify_all();
    // Served from the event loop, or by TerminateThumbnailer when the main
    // thread is waiting for this worker; whichever comes first.
    QMetaObject::invokeMethod(this, "serveCall", Qt::QueuedConnection);
    m_callChanged.wait(lock, [this] { return m_callAnswer.has_value(); });
    Check answer = std::move(*m_callAnswer);
    m_callAnswer.reset();
    return answer;
}

void ThumbnailController::thumbnailReady(ImageNode* row, int imageId)
{
    {
        std::scoped_lock guard(m_callMutex);
        m_results.push_back(Result{row, imageId, {}});
    }
    QMetaObject::invokeMethod(this, "deliverResults", Qt::QueuedConnection);
}

void ThumbnailController::thumbnailNotStored(ImageNode* row, const QString& reason)
{
    {
        std::scoped_lock guard(m_callMutex);
        m_results.push_back(Result{row, -1, reason});
    }
    QMetaObject::invokeMethod(this, "deliverResults", Qt::QueuedConnection);
}

void ThumbnailController::thumbnailerFinished()
{
    {
        std::scoped_lock guard(m_callMutex);
        m_workerDone = true;
        m_callChanged.notify_all();
    }
    QMetaObject::invokeMethod(this, "workerEnded", Qt::QueuedConnection);
}

// --- main thread ---------------------------------------------------------

void ThumbnailController::serveCall()
{
    ImageNode* row = nullptr;
    {
        std::scoped_lock guard(m_callMutex);
        if (!m_callWaiting)
            return; // answered already
        m_callWaiting = false;
        row = m_callRow;
    }
    Check answer;
    try {
        answer = CheckVisible(row);
    } catch (...) {
        // No entry: the worker drops the row and goes on.
        answer = Check{};
    }
    std::scoped_lock guard(m_callMutex);
    m_callAnswer = std::move(answer);
    m_callChanged.notify_all();
}

void ThumbnailController::deliverResults()
{
    std::vector<Result> results;
    {
        std::scoped_lock guard(m_callMutex);
        results.swap(m_results);
    }
    QString tell;
    for (const Result& result : results) {
        if (!result.notStored.isEmpty() && !m_storeFailureTold) {
            m_storeFailureTold = true;
            tell = result.notStored;
        }
        try {
            RefreshThumbnail(result.row, result.imageId);
        } catch (const ZintaraError& e) {
            if (m_parts.showError)
                m_parts.showError(e.message());
        } catch (const std::exception& e) {
            if (m_parts.showError)
                m_parts.showError(QString::fromLocal8Bit(e.what()));
        }
    }
    // After the rows are settled: the box runs an event loop of its own.
    if (!tell.isEmpty() && m_parts.showError)
        m_parts.showError(tell);
}

ThumbnailerHost::Check ThumbnailController::CheckVisible(ImageNode* row)
{
    // A window on its way down is not asked about its rows.
    if (!row || m_stopping || !m_parts.pending.contains(row))
        return {};
    Check check;
    check.hasEntry = true;
    check.fileName = row->entry().FileName;
    check.visible = m_rowVisible && m_rowVisible(row);
    if (check.visible)
        m_awaited[row] = Awaited{row->id(), check.fileName};
    return check;
}

void ThumbnailController::RefreshThumbnail(ImageNode* row, int imageId)
{
    const auto awaited = m_awaited.find(row);
    if (awaited == m_awaited.end())
        return; // made before the last rebuild
    const Awaited made = awaited->second;
    m_awaited.erase(awaited);
    // Nothing stored, nothing to show: a repaint would only queue the row
    // again at once, and a store that refused it would refuse it again. The
    // row waits until something else paints it.
    if (imageId < 0)
        return;
    if (inList(row) && row->id() == made.rowId && row->entry().FileName == made.fileName) {
        m_parts.tree.setImageId(row, imageId);
        emit thumbnailStored(row, imageId);
        if (m_cache->recordCount() > kMaxRecords)
            RecreateThumbnail();
    }
    // Also when the row has changed meanwhile: a row that was passed over
    // while its thumbnail was on its way is queued by the next paint.
    if (m_parts.repaint)
        m_parts.repaint();
}

bool ThumbnailController::inList(const ImageNode* row) const
{
    bool found = false;
    m_parts.tree.forEachRow([&](const ImageNode& node) { found = found || &node == row; });
    return found;
}
