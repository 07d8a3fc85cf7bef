#include "FakePortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

QDBusArgument& operator<<(QDBusArgument& out, const PortalColour& c)
{
    out.beginStructure();
    out << c.r << c.g << c.b;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalColour& c)
{
    in.beginStructure();
    in >> c.r >> c.g >> c.b;
    in.endStructure();
    return in;
}

QDBusObjectPath FakePortal::PickColor(const QString&, const QVariantMap& options)
{
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    // The answer comes after the call has returned, as the user picks.
    QTimer::singleShot(0, this, [this, path] {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        QVariantMap results;
        if (response == 0)
            results.insert(QStringLiteral("color"), QVariant::fromValue(colour));
        signal << response << results;
        QDBusConnection(busName).send(signal);
    });
    return QDBusObjectPath(path);
}
