#include "app/SystemTrayHost.h"

#include <QSystemTrayIcon>

SystemTrayHost::SystemTrayHost(QObject* parent) : TrayHost(parent)
{
    m_poll.setInterval(2000);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!available())
            return;
        m_poll.stop();
        emit appeared();
    });
}

bool SystemTrayHost::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayHost::watch(bool on)
{
    if (on)
        m_poll.start();
    else
        m_poll.stop();
}
