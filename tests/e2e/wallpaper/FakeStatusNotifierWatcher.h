#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

// The notification area's registry as the StatusNotifierItem protocol
// describes it (org.kde.StatusNotifierWatcher at /StatusNotifierWatcher),
// with a host registered: what a panel on a Wayland desktop offers. Items
// that register are kept with the bus name they came from.
class FakeStatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    // Serves on connection; false when the name or path is taken.
    bool serve(QDBusConnection connection);
    QStringList registeredItems() const { return m_items; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

    // The bus name and object path of the first item, for calls to it.
    QString itemService() const { return m_senders.value(0); }
    QString itemPath() const;

public slots:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList m_items;
    QStringList m_senders;
};
