#pragma once

// What the remote control's end-to-end tests share: a user with a list of
// three colours on a private session bus, and the command line run as that
// user.
#include "E2e.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace e2e {

inline const QString kService = QStringLiteral("org.zintara.Zintara");
inline const QString kPath = QStringLiteral("/org/zintara/Zintara");
inline const QString kInterface = QStringLiteral("org.zintara.Zintara1");
inline const uint32_t kColours[3] = {0xff0000, 0x00ff00, 0x0000ff};

inline QString picture(const TempUser& user, int row)
{
    return user.home() + QStringLiteral("/pictures/%1.bmp").arg(row);
}

inline QString writePicture(const QString& path, uint32_t colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Bitmap32 b(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            b.setPixel(x, y, 0xff000000u | colour);
    EXPECT_TRUE(BmpWriter::writeFile(b, path));
    return path;
}

// A private session bus for one test, which the user's programs get and
// this test talks on.
class SessionBus
{
public:
    SessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {"--session", "--nofork", "--print-address=1"});
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        m_name = QStringLiteral("control-test-%1").arg(++s_count);
    }
    ~SessionBus()
    {
        QDBusConnection::disconnectFromBus(m_name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QString address() const { return m_address; }
    QDBusConnection connection() const { return QDBusConnection::connectToBus(m_address, m_name); }
    bool zintaraOnIt() const
    {
        const QDBusReply<bool> r = connection().interface()->isServiceRegistered(kService);
        return r.isValid() && r.value();
    }

private:
    QProcess m_daemon;
    QString m_address;
    QString m_name;
    static inline int s_count = 0;
};

// A user with a list of three colours, a bus and a state folder of its own.
struct Desk
{
    Desk()
    {
        writeColourList(user, {std::begin(kColours), std::end(kColours)});
        user.setVariable("DBUS_SESSION_BUS_ADDRESS", bus.address());
        user.setVariable("XDG_STATE_HOME", user.home() + "/state");
    }
    QString stateFile() const { return user.home() + "/state/zintara/current"; }

    struct Result
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // One command of the command line, as a key binding runs it.
    Result verb(const QStringList& arguments, int msecs = 30000) const
    {
        QProcess p;
        p.setProcessEnvironment(user.environment());
        p.start(QStringLiteral(ZINTARA_BINARY_DIR "/zintara"), arguments);
        Result r;
        if (!p.waitForFinished(msecs)) {
            p.kill();
            p.waitForFinished(5000);
            r.err = "did not end";
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    QJsonObject status() const
    {
        const Result r = verb({"--status", "--json"});
        EXPECT_EQ(r.status, 0) << r.err.constData();
        QJsonParseError error;
        const QJsonDocument d = QJsonDocument::fromJson(r.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.constData();
        return d.object();
    }

    SessionBus bus;
    TempUser user;
};

inline QString shownPicture(const QJsonObject& status)
{
    const QJsonArray monitors = status.value("monitors").toArray();
    return monitors.isEmpty() ? QString() : monitors[0].toObject().value("picture").toString();
}

inline QVariant property(const QDBusConnection& bus, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get.setArguments({kInterface, name});
    const QDBusMessage reply = bus.call(get, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant();
}

inline QDBusMessage method(const QDBusConnection& bus, const QString& name, const QVariantList& args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, name);
    call.setArguments(args);
    return bus.call(call, QDBus::Block, 30000);
}


} // namespace e2e
