/*
 * Paints a path on one line, cut in the middle to fit. setPath keeps the full text and asks for a
 * repaint; paintEvent draws what shownText works out for the width at that moment, so no shortened
 * text is stored.
 */
#include "imagelist/PathEllipsisLabel.h"

#include <QPainter>

PathEllipsisLabel::PathEllipsisLabel(QWidget* parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathEllipsisLabel::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    update();
}

QString PathEllipsisLabel::shownText() const
{
    return fontMetrics().elidedText(m_path, Qt::ElideMiddle, contentsRect().width());
}

QSize PathEllipsisLabel::sizeHint() const
{
    // The width does not depend on the path, so a long one does not widen the layout.
    return {200, fontMetrics().height() + 2 * frameWidth()};
}

QSize PathEllipsisLabel::minimumSizeHint() const
{
    return {40, fontMetrics().height() + 2 * frameWidth()};
}

void PathEllipsisLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
