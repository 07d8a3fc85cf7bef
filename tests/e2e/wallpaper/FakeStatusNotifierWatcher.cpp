#include "FakeStatusNotifierWatcher.h"

#include <QDBusMessage>

bool FakeStatusNotifierWatcher::serve(QDBusConnection connection)
{
    return connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                     QDBusConnection::ExportAllSlots |
                                         QDBusConnection::ExportAllSignals |
                                         QDBusConnection::ExportAllProperties) &&
           connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

QString FakeStatusNotifierWatcher::itemPath() const
{
    // An item names either its bus name (the path is then the protocol's
    // one) or its object path on the sender's connection.
    const QString item = m_items.value(0);
    return item.startsWith(QLatin1Char('/')) ? item : QStringLiteral("/StatusNotifierItem");
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service)
{
    m_items << service;
    m_senders << (service.startsWith(QLatin1Char('/')) ? message().service() : service);
    emit StatusNotifierItemRegistered(service);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&)
{
    emit StatusNotifierHostRegistered();
}
