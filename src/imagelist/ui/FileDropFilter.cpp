#include "imagelist/ui/FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDropFilter::FileDropFilter(QWidget* target, Handler handler, QObject* parent,
                               PlaceJudge placeJudge)
    : QObject(parent), m_target(target), m_handler(std::move(handler)),
      m_placeJudge(std::move(placeJudge))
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
    return !localPaths(*data).isEmpty();
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!accepts(drag->mimeData(), drag->source()))
            return false;
        // Entering is always taken, or no moves would follow to judge.
        if (event->type() == QEvent::DragMove && m_placeJudge &&
            !m_placeJudge(drag->position().toPoint())) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!accepts(drop->mimeData(), drop->source()))
            return false;
        if (m_placeJudge && !m_placeJudge(drop->position().toPoint())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        QMetaObject::invokeMethod(
            this, [this, paths = localPaths(*drop->mimeData())] { m_handler(paths); },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
