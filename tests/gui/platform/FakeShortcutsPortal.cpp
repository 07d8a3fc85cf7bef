#include "FakeShortcutsPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

QDBusArgument& operator<<(QDBusArgument& out, const ShortcutEntry& e)
{
    out.beginStructure();
    out << e.id << e.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ShortcutEntry& e)
{
    in.beginStructure();
    in >> e.id >> e.properties;
    in.endStructure();
    return in;
}

QString FakeShortcutsPortal::requestPath(const QVariantMap& options)
{
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
        .arg(sender, options.value(QStringLiteral("handle_token")).toString());
}

void FakeShortcutsPortal::respond(const QString& path, uint response, const QVariantMap& results)
{
    // After the call has returned, as a desktop answers once the user chose.
    QTimer::singleShot(0, this, [this, path, response, results] {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        QDBusConnection(busName).send(signal);
    });
}

QDBusObjectPath FakeShortcutsPortal::CreateSession(const QVariantMap& options)
{
    calls << QStringLiteral("CreateSession");
    const QString path = requestPath(options);
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                  .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
    respond(path, createResponse,
            createResponse == 0 ? QVariantMap{{QStringLiteral("session_handle"), session}}
                                : QVariantMap());
    return QDBusObjectPath(path);
}

QDBusObjectPath FakeShortcutsPortal::BindShortcuts(const QDBusObjectPath& sessionHandle,
                                                   const ShortcutEntries& shortcuts, const QString&,
                                                   const QVariantMap& options)
{
    calls << QStringLiteral("BindShortcuts ") + sessionHandle.path();
    lastBound = shortcuts;
    ShortcutEntries bound;
    for (const ShortcutEntry& e : shortcuts) {
        QVariantMap properties = e.properties;
        properties.insert(QStringLiteral("trigger_description"),
                          QStringLiteral("Press ") +
                              e.properties.value(QStringLiteral("preferred_trigger")).toString());
        bound.append({e.id, properties});
    }
    const QString path = requestPath(options);
    respond(path, bindResponse,
            bindResponse == 0
                ? QVariantMap{{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}}
                : QVariantMap());
    return QDBusObjectPath(path);
}

void FakeShortcutsPortal::activate(const QString& shortcutId)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(1234)
           << QVariantMap();
    QDBusConnection(busName).send(signal);
}

void FakeShortcutsPortal::closeSession()
{
    QDBusMessage signal = QDBusMessage::createSignal(
        session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
    signal << QVariantMap();
    QDBusConnection(busName).send(signal);
}
