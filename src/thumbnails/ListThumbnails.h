#pragma once

#include "thumbnails/FreedesktopThumbnails.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/RowThumbnails.h"
#include "thumbnails/ThumbnailAccess.h"
#include "thumbnails/ThumbnailController.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ImageNode;
class ImageTree;
class PluginRegistry;
class EffectFaults;

// The thumbnails of the image list put together: the queue of jobs that
// listens to the rows, the controller with the cache and its worker, and
// what the list painting asks of both.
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
        // Where the thumbnails' failures are shown.
        ErrorSink& errors;
        std::function<const PluginRegistry*()> pluginRegistry = {};
        // isApplyFXOnList
        std::function<bool()> applyEffectOnList = {};
        // Shared with the preview; a memory of its own when none.
        std::shared_ptr<EffectFaults> effectFaults = {};
    };

    explicit ListThumbnails(Parts parts);
    // Stops the worker and waits for it before the queue goes.
    ~ListThumbnails();
    ListThumbnails(const ListThumbnails&) = delete;
    ListThumbnails& operator=(const ListThumbnails&) = delete;

    PendingThumbnails& pending() { return m_pending; }
    ThumbnailController& controller() { return *m_controller; }
    // What the list painting asks for each row.
    RowThumbnails& rows() { return *m_rows; }
    // The store as the painting reads it, and the way to ask for more.
    ThumbnailAccess painting();
    // A row the adding run made, queued at the end.
    void queueAdded(const ImageNode* row) { m_pending.append(row); }

private:
    PendingThumbnails m_pending;
    std::unique_ptr<ThumbnailController> m_controller;
    std::unique_ptr<RowThumbnails> m_rows;
};
