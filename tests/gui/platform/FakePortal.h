#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

// A colour as the portal sends it: red, green and blue from 0 to 1.
struct PortalColour
{
    double r = 0, g = 0, b = 0;
};
Q_DECLARE_METATYPE(PortalColour)

QDBusArgument& operator<<(QDBusArgument& out, const PortalColour& c);
const QDBusArgument& operator>>(const QDBusArgument& in, PortalColour& c);

// The desktop portal's Screenshot interface, as far as the colour pick uses
// it: the version and PickColor, answered on the request object.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    uint version() const { return m_version; }
    uint m_version = 2;
    uint response = 0;
    PortalColour colour{0.5, 0.25, 1.0};
    QString busName;

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options);
};
