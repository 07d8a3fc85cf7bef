#pragma once

#include "RecordingErrorSink.h"
#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "imagelist/rows/ImageTree.h"
#include "imagelist/rows/ImageTreeListener.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailController.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

// The real maker, counting its calls; a test may act on the main thread
// while the worker makes one file's thumbnail.
struct ObservedMaker : ThumbnailMaker
{
    ObservedMaker() : ThumbnailMaker(std::nullopt) {}

    mutable std::atomic<int> made = 0;
    // Set before the worker starts. Runs on the worker first thing in each
    // make(); nothing when not set.
    std::function<void(const QString& fileName)> onWorker;

    QImage make(const QString& fileName) const override
    {
        ++made;
        if (onWorker)
            onWorker(fileName);
        return ThumbnailMaker::make(fileName);
    }
};

// Counts the rows the tree says have changed: each is drawn again by the list.
struct ChangedRows : ImageTreeListener
{
    int count = 0;
    void entryChanged(const ImageNode*) override { ++count; }
};

// A list, its queue and the thumbnail handlers without a window: the test
// says which rows are on screen and plays the painting's part.
struct ThumbnailRig
{
    TestDir dir;
    ImageTree tree;
    PendingThumbnails pending;
    ChangedRows changedRows;
    std::set<const ImageNode*> visible;
    bool paintOnRepaint = false;
    int repaints = 0;
    RecordingErrorSink errorSink;
    QStringList& errors = errorSink.shown;
    QByteArray jpeg = JpegEncoder::encode(Bitmap32(160, 120), 80);
    std::unique_ptr<ObservedMaker> ownMaker = std::make_unique<ObservedMaker>();
    ObservedMaker& maker = *ownMaker;
    ThumbnailController controller;
    std::atomic<bool> stepBegun = false;
    std::atomic<bool> stepEnded = false;

    // workerThreads: as ThumbnailController takes it, 0 for one per core.
    explicit ThumbnailRig(int workerThreads = 0)
        : controller({tree, pending, dir.file("thumbs.tdb"), std::nullopt,
                      [this] { repainted(); }, errorSink,
                      std::move(ownMaker), workerThreads})
    {
        tree.addListener(&pending);
        tree.addListener(&changedRows);
        controller.recreateThumbnail();
    }

    // While the worker makes the row's thumbnail, the first time: step runs
    // on the main thread, and the worker goes on once step has begun (or,
    // with untilEnded, has ended).
    void whileMaking(const ImageNode* row, std::function<void()> step, bool untilEnded)
    {
        const QString file = row->entry().FileName;
        maker.onWorker = [this, file, step = std::move(step), untilEnded,
                          taken = std::make_shared<std::atomic<bool>>(false)](const QString& f) {
            if (f != file || taken->exchange(true))
                return;
            QMetaObject::invokeMethod(
                &controller,
                [this, step] {
                    stepBegun = true;
                    step();
                    stepEnded = true;
                },
                Qt::QueuedConnection);
            while (!(untilEnded ? stepEnded : stepBegun))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }

    // A row as the adding run makes it: at the end of the list and queued.
    ImageNode* add(const QString& name, bool writeFile = true)
    {
        ImageEntry entry;
        entry.FileName = writeFile ? dir.write(name, jpeg) : dir.file(name);
        ImageNode* row = tree.appendRow(nullptr, entry);
        pending.append(row);
        return row;
    }
    std::vector<ImageNode*> addJpegs(int count)
    {
        std::vector<ImageNode*> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(add(QString("p%1.jpg").arg(i)));
        return rows;
    }
    std::vector<ImageNode*> rows()
    {
        std::vector<ImageNode*> all;
        tree.forEachRow([&](ImageNode& row) { all.push_back(&row); });
        return all;
    }
    static ThumbnailJob job(const ImageNode* row)
    {
        return {row ? row->id() : 0, row ? row->entry().FileName : QString(), 0};
    }

    // What every paint of the list tells the queue: the rows on screen.
    void show()
    {
        std::unordered_set<uint64_t> ids;
        for (const ImageNode* row : visible)
            ids.insert(row->id());
        pending.setShown(std::move(ids));
    }
    // After an adding run.
    void start()
    {
        show();
        controller.startThumbnailer();
    }
    // What the list painting does for each row on screen.
    void paint()
    {
        show();
        for (ImageNode* row : rows())
            if (visible.count(row))
                controller.requestThumbnail(job(row));
    }
    void repainted()
    {
        ++repaints;
        // A repaint is a request: the painting runs later, from the queue.
        if (paintOnRepaint)
            QMetaObject::invokeMethod(
                &controller, [this] { paint(); }, Qt::QueuedConnection);
    }

    // Until the worker has ended and its results have arrived.
    bool waitIdle(int msecs = 20000)
    {
        const bool idle = QTest::qWaitFor(
            [this] { return !controller.thumbnailerRunning() && pending.size() == 0; }, msecs);
        QCoreApplication::sendPostedEvents();
        return idle && !controller.thumbnailerRunning();
    }
    int withThumbnail()
    {
        int count = 0;
        for (ImageNode* row : rows())
            count += row->entry().ImageId != -1;
        return count;
    }
};
