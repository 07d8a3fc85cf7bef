#include "imagelist/ui/ListRepaintSuspender.h"

#include <QAbstractItemView>
#include <QEvent>

ListRepaintSuspender::ListRepaintSuspender(QAbstractItemView* view) : m_view(view)
{
    if (!m_view)
        return;
    m_wasEnabled = m_view->updatesEnabled();
    m_view->setUpdatesEnabled(false);
    m_view->installEventFilter(this);
}

ListRepaintSuspender::~ListRepaintSuspender()
{
    if (!m_view)
        return;
    m_view->removeEventFilter(this);
    // The view's pending layout timer fires at the next turn of the loop.
    m_view->setUpdatesEnabled(m_wasEnabled);
}

bool ListRepaintSuspender::eventFilter(QObject* watched, QEvent* event)
{
    // The view's deferred layout (and its other housekeeping) runs on timer
    // events; holding them back keeps a relayout from following each row.
    if (watched == m_view && event->type() == QEvent::Timer)
        return true;
    return QObject::eventFilter(watched, event);
}
