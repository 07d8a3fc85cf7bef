#pragma once

#include "thumbnails/FreedesktopThumbnails.h"
#include "thumbnails/TThumbnailerThread.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class ImageNode;
class ImageTree;
class PendingThumbnails;
class ShellImageExtract;
class ThumbnailCache;
class ThumbnailPlaceholders;

// The thumbnail handlers of the main window: the cache "thumbs.tdb", the
// one worker that fills it, and the notifications that bring its results
// to the rows. Lives on the main thread; every public call is made there.
class ThumbnailController : public QObject, private ThumbnailerHost
{
    Q_OBJECT
public:
    struct Parts
    {
        ImageTree& tree;
        PendingThumbnails& pending;
        // dataFolder + "thumbs.tdb"
        QString cachePath;
        // The desktop's shared thumbnail cache; none to leave it alone.
        std::optional<FreedesktopThumbnails> shared;
        // Repaints the list.
        std::function<void()> repaint;
        // Shows a failure of a notification handler to the user; also, once
        // per cache, that thumbnails cannot be stored and why.
        std::function<void(const QString&)> showError;
    };

    explicit ThumbnailController(Parts parts, QObject* parent = nullptr);
    // Stops the worker and waits for it.
    ~ThumbnailController() override;

    // The view's answer to "does this row's rectangle meet the list's client
    // area". Without one no row counts as on screen.
    void setRowVisibleCheck(std::function<bool(const ImageNode*)> check);

    // Where the painting looks thumbnails up.
    ThumbnailCache& cache() { return *m_cache; }

    // Painting a row without thumbnail: it goes to the front of the queue
    // and a worker starts when none runs. The caller holds the lock of
    // pending.
    void DoThumbnail(PendingThumbnails& pending, ImageNode* row);
    // After an adding run: a worker for the rows it queued, when none runs.
    void startThumbnailer();
    // Asks the worker to stop and waits until it has ended, serving its
    // main-thread steps meanwhile. The caller holds no lock.
    void TerminateThumbnailer();
    // Rebuilds the cache empty: stops the worker, empties the queue and
    // takes every row's thumbnail away. Throws ZintaraError when the file
    // cannot be made.
    void RecreateThumbnail();
    void RecreateThumbnail1Click() { RecreateThumbnail(); }

    bool thumbnailerRunning() const { return m_thumbnailerRunning; }

    static constexpr int kMaxRecords = 1000;

signals:
    // A thumbnail was stored in a row (after RefreshThumbnail).
    void thumbnailStored(ImageNode* row, int imageId);

private:
    // Queued by the worker by name: the calls carry no data of their own, all
    // of it goes through m_callMutex, where a race detector can follow it.
    Q_INVOKABLE void serveCall();
    Q_INVOKABLE void deliverResults();
    Q_INVOKABLE void workerEnded();

    // ThumbnailerHost, called on the worker.
    Check checkVisible(ImageNode* row) override;
    void thumbnailReady(ImageNode* row, int imageId) override;
    void thumbnailNotStored(ImageNode* row, const QString& reason) override;
    void thumbnailerFinished() override;

    Check CheckVisible(ImageNode* row);
    void RefreshThumbnail(ImageNode* row, int imageId);
    void ChangeThumbnailStatus(bool running);
    void thumbnailerTerminated();
    bool inList(const ImageNode* row) const;

    Parts m_parts;
    std::unique_ptr<ThumbnailCache> m_cache;
    std::unique_ptr<ShellImageExtract> m_extractor;
    std::unique_ptr<ThumbnailPlaceholders> m_placeholders;
    std::function<bool(const ImageNode*)> m_rowVisible;

    // Main thread only.
    std::unique_ptr<TThumbnailerThread> Thumbnailer;
    bool m_thumbnailerRunning = false;
    bool m_stopping = false;
    // Rows the worker is making a thumbnail for, with the row's id and the
    // file it was made from. A result counts only for a row that is still in
    // the list with that id and still shows that file: a row freed meanwhile
    // whose memory went to a new row must not hand the new one its thumbnail.
    struct Awaited
    {
        uint64_t rowId;
        QString fileName;
    };
    std::unordered_map<const ImageNode*, Awaited> m_awaited;

    // The worker's call into the main thread, handed over under m_callMutex.
    std::mutex m_callMutex;
    std::condition_variable m_callChanged;
    ImageNode* m_callRow = nullptr;
    bool m_callWaiting = false;
    std::optional<Check> m_callAnswer;
    bool m_workerDone = false;
    // Results on their way to RefreshThumbnail.
    struct Result
    {
        ImageNode* row;
        int imageId;
        // Why the store refused it; empty when it was not the store.
        QString notStored;
    };
    std::vector<Result> m_results;
    // Main thread only. A store that refuses one thumbnail refuses the next
    // too: the user hears of it once, until the cache is made again.
    bool m_storeFailureTold = false;
};
