#pragma once

#include "platform/TrayHost.h"

#include <QTimer>

// The tray as Qt's own tray icon sees it (a StatusNotifier host on D-Bus or
// an X11 system tray). Nothing announces a tray that starts later, so it is
// asked again every two seconds while watched.
class SystemTrayHost final : public TrayHost
{
    Q_OBJECT
public:
    explicit SystemTrayHost(QObject* parent = nullptr);
    bool available() const override;
    void watch(bool on) override;

private:
    QTimer m_poll;
};
