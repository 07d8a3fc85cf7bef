#include "thumbnails/ListThumbnails.h"

#include "imagelist/rows/ImageTree.h"
#include "thumbnails/ThumbnailCache.h"

ListThumbnails::ListThumbnails(Parts parts)
{
    parts.tree.addListener(&m_pending);
    m_controller = std::make_unique<ThumbnailController>(
        ThumbnailController::Parts{parts.tree, m_pending, std::move(parts.cachePath),
                                   std::move(parts.shared), std::move(parts.repaint),
                                   parts.errors});
    m_rows = std::make_unique<RowThumbnails>(RowThumbnails::Parts{
        parts.tree, m_pending, painting(), std::move(parts.pluginRegistry),
        std::move(parts.applyEffectOnList), std::move(parts.effectFaults)});
}

ListThumbnails::~ListThumbnails()
{
    m_rows.reset();
    m_controller.reset();
}

ThumbnailAccess ListThumbnails::painting()
{
    ThumbnailController& controller = *m_controller;
    return {[&controller] { return controller.cache().isOpen(); },
            [&controller](const ThumbnailJob& job) { controller.requestThumbnail(job); },
            [&controller](int32_t imageId) { return controller.cache().lookup(imageId); },
            [&controller] { return controller.cache().generation(); }};
}
