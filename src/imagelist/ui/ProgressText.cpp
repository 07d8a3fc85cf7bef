#include "imagelist/ui/ProgressText.h"

#include <QPainter>

ProgressText::ProgressText(QWidget* parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_repaintTimer.setSingleShot(true);
    connect(&m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void ProgressText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_repaintTimer.isActive())
        return;
    const qint64 since = m_sincePaint.isValid() ? m_sincePaint.elapsed() : kFrameMs;
    if (since >= kFrameMs)
        update();
    else
        m_repaintTimer.start(int(kFrameMs - since));
}

QSize ProgressText::sizeHint() const
{
    return {200, fontMetrics().height() + 2 * frameWidth()};
}

QSize ProgressText::minimumSizeHint() const
{
    return {40, fontMetrics().height() + 2 * frameWidth()};
}

void ProgressText::paintEvent(QPaintEvent* event)
{
    m_sincePaint.restart();
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
