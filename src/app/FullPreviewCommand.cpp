#include "app/FullPreviewCommand.h"

#include "commonui/ErrorBox.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"
#include "previewui/FullPreviewWindow.h"

#include <QAction>

FullPreviewCommand::FullPreviewCommand(const Parts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    connect(&m_parts.openAction, &QAction::triggered, this, showingErrors([this] { open(); }));
}

void FullPreviewCommand::open()
{
    ImageListModel& model = *m_parts.list.imageModel();
    const ImageNode* focused = model.node(m_parts.list.currentIndex());
    if (!focused)
        return;
    if (m_window)
        m_window->close();
    const auto setWallpaper = [this](const ImageNode& row) {
        m_parts.list.setCurrentIndex(m_parts.list.imageModel()->indexOf(&row));
        m_parts.setWallpaperAction.trigger();
    };
    m_window = new FullPreviewWindow({model.tree(), m_parts.options, m_parts.registry, setWallpaper},
                                     focused, FullPreviewWindow::screenUnderMouse(),
                                     &m_parts.window);
    m_window->open();
}
