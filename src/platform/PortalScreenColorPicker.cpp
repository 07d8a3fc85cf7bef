#include "platform/PortalScreenColorPicker.h"

#include "platform/PortalResponse.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QRandomGenerator>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace

bool PortalScreenColorPicker::available(QDBusConnection bus)
{
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kService).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const uint version = reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
    return version >= 2;
}

void PortalScreenColorPicker::pickInteractively(std::function<void(std::optional<QRgb>)> done)
{
    QDBusConnection& bus = m_bus;
    // The request's object path is known before the call, so that its
    // answer cannot arrive before we listen for it.
    const QString token = QStringLiteral("zintara%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    auto* response = new PortalResponse(std::move(done));
    if (!bus.connect(kService, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), response, SLOT(Response(uint, QVariantMap)))) {
        response->finish({});
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        response->finish({});
}
