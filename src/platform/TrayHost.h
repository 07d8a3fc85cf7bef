#pragma once

#include <QObject>

// Whether the desktop shows notification-area icons. A window hidden behind
// a tray icon where no tray is drawn could never be brought back, so the
// window asks before it hides, and waits for a tray to appear otherwise.
class TrayHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool available() const = 0;
    // While on, appeared() follows once a tray shows up.
    virtual void watch(bool on) = 0;

signals:
    void appeared();
};
