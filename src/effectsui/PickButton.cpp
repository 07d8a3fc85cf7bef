/*
 * Turns left-button presses and releases into pick signals in place of normal clicks, and leaves
 * those of other buttons to QPushButton.
 */
#include "effectsui/PickButton.h"

#include <QMouseEvent>

void PickButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QPushButton::mousePressEvent(event);
    event->accept();
    emit pickPressed();
}

// Moves are reported whichever button is held, so the receiver must check that a pick is running.
void PickButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit pickMoved(event->globalPosition().toPoint());
}

void PickButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QPushButton::mouseReleaseEvent(event);
    event->accept();
    emit pickReleased();
}
