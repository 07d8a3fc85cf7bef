#pragma once

#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "imagelist/rows/ImageTree.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailController.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

// A list, its queue and the thumbnail handlers without a window: the test
// says which rows are on screen and plays the painting's part.
struct ThumbnailRig
{
    TestDir dir;
    ImageTree tree;
    PendingThumbnails pending;
    std::set<const ImageNode*> visible;
    // Runs on the main thread inside the worker's visibility check.
    std::function<void(const ImageNode*)> onCheck;
    bool paintOnRepaint = false;
    int repaints = 0;
    QStringList errors;
    QByteArray jpeg = JpegEncoder::encode(Bitmap32(160, 120), 80);
    ThumbnailController controller{{tree, pending, dir.file("thumbs.tdb"), std::nullopt,
                                    [this] { repainted(); },
                                    [this](const QString& e) { errors << e; }}};

    ThumbnailRig()
    {
        tree.addListener(&pending);
        controller.setRowVisibleCheck([this](const ImageNode* row) {
            if (onCheck)
                onCheck(row);
            return visible.count(row) > 0;
        });
        controller.RecreateThumbnail();
    }

    // A row as the adding run makes it: at the end of the list and queued.
    ImageNode* add(const QString& name, bool writeFile = true)
    {
        TImageEntry entry;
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

    // What the list painting does for each row on screen.
    void paint()
    {
        std::scoped_lock guard(pending.lock());
        for (ImageNode* row : rows())
            if (visible.count(row))
                controller.DoThumbnail(pending, row);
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
