#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// One entry of the portal's a(sa{sv}) lists of short cuts.
struct ShortcutEntry
{
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(ShortcutEntry)
using ShortcutEntries = QList<ShortcutEntry>;
Q_DECLARE_METATYPE(ShortcutEntries)

QDBusArgument& operator<<(QDBusArgument& out, const ShortcutEntry& e);
const QDBusArgument& operator>>(const QDBusArgument& in, ShortcutEntry& e);

// The desktop portal's GlobalShortcuts interface as its documentation
// describes it: CreateSession and BindShortcuts answer on their request
// objects; Activated presses a bound short cut; a session may be closed by
// the desktop. Each bound trigger is described as "Press <preferred>".
class FakeShortcutsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    uint version() const { return 1; }
    QString busName;
    uint createResponse = 0;
    uint bindResponse = 0;
    // What the client asked for, in order.
    QStringList calls;
    ShortcutEntries lastBound;
    QString session;

    void activate(const QString& shortcutId);
    void closeSession();

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options);
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const ShortcutEntries& shortcuts,
                                  const QString& parentWindow, const QVariantMap& options);

private:
    QString requestPath(const QVariantMap& options);
    void respond(const QString& path, uint response, const QVariantMap& results);
};
