/*
 * Paints a small framed landscape from vector shapes, once for each listed size, and gathers the
 * pixmaps in one icon, which needs a running QGuiApplication as any QPixmap does.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Coordinates are fractions of the size. The margin of 0.06 leaves room for the outer half of
    // the outline, 0.025.
    const QRectF frame(s * 0.06, s * 0.14, s * 0.88, s * 0.72);
    p.setPen(QPen(QColor(40, 52, 72), s * 0.05));
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(92, 131, 208));
    sky.setColorAt(1, QColor(250, 222, 154));
    p.setBrush(sky);
    p.drawRoundedRect(frame, s * 0.06, s * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 200));
    p.drawEllipse(QPointF(s * 0.70, s * 0.36), s * 0.08, s * 0.08);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left(), s * 0.66);
    hills.quadTo(s * 0.30, s * 0.44, s * 0.52, s * 0.64);
    hills.quadTo(s * 0.72, s * 0.52, frame.right(), s * 0.62);
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    // Painted last, so the hills cover the lower part of the sky.
    p.setBrush(QColor(46, 110, 80));
    p.drawPath(hills);
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}
