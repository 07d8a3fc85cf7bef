#pragma once

#include "thumbnails/FreedesktopThumbnails.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/ThumbnailAccess.h"
#include "thumbnails/ThumbnailController.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ImageNode;
class ImageTree;

// The thumbnails of the image list put together: the queue of jobs that
// listens to the rows, the controller with the cache and its worker, and
// the list painting's way to both.
class ListThumbnails
{
public:
    struct Parts
    {
        ImageTree& tree;
        // dataFolder + "thumbs.tdb"
        QString cachePath;
        // The desktop's shared thumbnail cache; none to leave it alone.
        std::optional<FreedesktopThumbnails> shared;
        // Repaints the list.
        std::function<void()> repaint;
        std::function<void(const QString&)> showError;
    };

    explicit ListThumbnails(Parts parts);
    // Stops the worker and waits for it before the queue goes.
    ~ListThumbnails();
    ListThumbnails(const ListThumbnails&) = delete;
    ListThumbnails& operator=(const ListThumbnails&) = delete;

    PendingThumbnails& pending() { return m_pending; }
    ThumbnailController& controller() { return *m_controller; }
    // For ImageListDelegate::Parts.
    ThumbnailAccess painting();
    // A row the adding run made, queued at the end.
    void queueAdded(const ImageNode* row) { m_pending.append(row); }

private:
    PendingThumbnails m_pending;
    std::unique_ptr<ThumbnailController> m_controller;
};
