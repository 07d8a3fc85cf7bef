#include "commonui/EndingBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

bool g_ending = false;

bool endsModal(QWidget* window)
{
    if (!window->isWindow() || !window->isModal() || !window->isVisible())
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    return true;
}

} // namespace

EndingBoxes::EndingBoxes(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

EndingBoxes::~EndingBoxes()
{
    g_ending = false;
    if (qApp)
        qApp->removeEventFilter(this);
}

void EndingBoxes::endAll()
{
    g_ending = true;
    // Closing one may let its caller go on to the next before this returns;
    // that one closes through the filter.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        QPointer<QWidget> alive = window;
        if (alive)
            endsModal(alive);
    }
}

bool EndingBoxes::ending()
{
    return g_ending;
}

bool EndingBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (!g_ending || event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    // Shown from inside exec(), before its loop runs: a close now would
    // leave the loop to wait for good, so it goes once the loop is in.
    QPointer<QWidget> window = static_cast<QWidget*>(watched);
    if (window->isWindow() && window->isModal())
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (window)
                    endsModal(window);
            },
            Qt::QueuedConnection);
    return false;
}
