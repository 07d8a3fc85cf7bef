#pragma once

#include "preview/FullPreviewNavigator.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QScreen;

// One row's picture over a whole screen. Left and Right (and the wheel)
// go to the previous and next rows, Return makes the shown row the
// wallpaper, Escape or a click closes. The corner line names the picture
// and fades a moment after it changed. Deletes itself when closed.
class FullPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCaptionMs = 2000;
    static constexpr int kFadeMs = 400;

    // screen: where it is shown; its size in device pixels is the size the
    // pictures are loaded at.
    FullPreviewWindow(FullPreviewNavigator::Parts parts, const ImageNode* start, QScreen* screen,
                      QWidget* parent = nullptr);
    ~FullPreviewWindow() override;

    // Full screen on the screen given at creation, with the keyboard.
    void open();

    FullPreviewNavigator& navigator() { return *m_navigator; }
    const Bitmap32& picture() const { return m_shown.picture; }
    QLabel* captionLine() const { return m_caption; }
    // The line shows, and has not yet faded away.
    bool captionShown() const;
    // Where the picture lands, in the window's coordinates.
    QRect pictureRect() const;

    // The screen under the mouse, else the primary one.
    static QScreen* screenUnderMouse();

signals:
    // A picture was loaded and is shown (or its failure is).
    void shown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row's picture, once a burst of steps is over.
    void scheduleLoad();
    void loadNow();
    void showCaption(const QString& text);
    void placeCaption();

    std::unique_ptr<FullPreviewNavigator> m_navigator;
    FullPreviewNavigator::Shown m_shown;
    QScreen* m_screen = nullptr;
    QTimer m_loadTimer;
    QTimer m_captionTimer;
    QLabel* m_caption = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QPropertyAnimation* m_fadeAnimation = nullptr;
    // The wheel's turn not yet taken as a step.
    int m_wheel = 0;
    // A button went down over this window; only its release closes, so
    // that the release of the click that opened the window does not.
    bool m_pressed = false;
};
