#pragma once

#include <QPushButton>

// The "+" button of a colour parameter: pressing it and moving the mouse
// picks a colour from the screen. It reports the press, each move (in
// screen coordinates) and the release.
class PickButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void pickPressed();
    void pickMoved(QPoint globalPosition);
    void pickReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
