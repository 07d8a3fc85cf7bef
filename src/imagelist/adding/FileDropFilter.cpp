/*
 * Lets a widget take files dropped from outside the program: the constructor turns drops on and
 * installs this object as the target's event filter. Drags and drops count as copies once accepts
 * has found at least one local file, and the paths then reach the handler through the event loop.
 */
#include "imagelist/adding/FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDropFilter::FileDropFilter(QWidget* target, Handler handler, QObject* parent)
    : QObject(parent), m_target(target), m_handler(std::move(handler))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

QStringList FileDropFilter::localPaths(const QMimeData& data)
{
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

bool FileDropFilter::accepts(const QMimeData* data, QObject* source)
{
    // A drag that started inside the program is the list's own move.
    if (source || !data || !data->hasUrls())
        return false;
    // Links that are not local files do not count: a drag holding only web addresses is refused.
    return !localPaths(*data).isEmpty();
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!accepts(drag->mimeData(), drag->source()))
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!accepts(drop->mimeData(), drop->source()))
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Queued, so that the handler runs after the drop event is finished; the paths are copied
        // out now, while the event's data still exists.
        QMetaObject::invokeMethod(
            this, [this, paths = localPaths(*drop->mimeData())] { m_handler(paths); },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
