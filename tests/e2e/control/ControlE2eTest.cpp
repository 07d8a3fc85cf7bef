// The running Zintara driven from the command line and the session bus, as
// a compositor's key binding, a script or a status bar drives it.
#include "ControlDesk.h"
#include "common/Version.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/rows/ImageNode.h"
#include "imagelist/rows/ImageTree.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace e2e;

namespace {

// The signals of the running Zintara, as a status bar would hear them.
class ChangeListener : public QObject
{
    Q_OBJECT
public:
    explicit ChangeListener(const QDBusConnection& bus) : m_bus(bus)
    {
        m_bus.connect(kService, kPath, kInterface, "WallpaperChanged", this,
                      SLOT(changed(QDBusMessage)));
    }
    QStringList pictures;

public slots:
    void changed(const QDBusMessage& message)
    {
        const QDBusArgument arg = message.arguments().value(0).value<QDBusArgument>();
        QMap<QString, QString> map;
        arg >> map;
        pictures << map.values().join(',');
    }

private:
    QDBusConnection m_bus;
};

} // namespace

// Every verb against a running "zintara -0": the root shows each change,
// the status tells it, and --quit saves the list as File > Exit does.
TEST(ControlE2e, VerbsDriveARunningZintaraAndTheRootShowsEachChange)
{
    Desk d;
    ASSERT_FALSE(d.bus.address().isEmpty()) << "dbus-daemon is missing";
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();

    Desk::Result r = d.verb({"--next"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(waitFor([] { return backgroundCentre() == kColours[1]; }, 5000));
    EXPECT_EQ(shownPicture(d.status()), picture(d.user, 2));
    EXPECT_EQ(d.status().value("row").toInt(), 2);

    ASSERT_EQ(d.verb({"--previous"}).status, 0);
    EXPECT_TRUE(waitFor([] { return backgroundCentre() == kColours[0]; }, 5000));

    // A picture from outside the list is shown and not added; a relative
    // name is the caller's folder's.
    const QString yellow = writePicture(d.user.home() + "/outside/yellow.bmp", 0xffff00);
    QProcess set;
    set.setProcessEnvironment(d.user.environment());
    set.setWorkingDirectory(d.user.home() + "/outside");
    set.start(QStringLiteral(ZINTARA_BINARY_DIR "/zintara"), {"--set", "yellow.bmp"});
    ASSERT_TRUE(set.waitForFinished(30000));
    ASSERT_EQ(set.exitCode(), 0) << set.readAllStandardError().constData();
    EXPECT_TRUE(waitFor([] { return backgroundCentre() == 0xffff00; }, 5000));
    QJsonObject s = d.status();
    EXPECT_EQ(shownPicture(s), yellow);
    EXPECT_TRUE(s.value("row").isNull());
    // A picture of the list becomes the current row.
    ASSERT_EQ(d.verb({"--set", picture(d.user, 3)}).status, 0);
    EXPECT_TRUE(waitFor([] { return backgroundCentre() == kColours[2]; }, 5000));
    EXPECT_EQ(d.status().value("row").toInt(), 3);

    ASSERT_EQ(d.verb({"--resume"}).status, 0);
    s = d.status();
    EXPECT_FALSE(s.value("paused").toBool());
    EXPECT_GT(s.value("secondsLeft").toInt(), 0);
    ASSERT_EQ(d.verb({"--toggle-pause"}).status, 0);
    EXPECT_TRUE(d.status().value("paused").toBool());
    ASSERT_EQ(d.verb({"--pause"}).status, 0);
    EXPECT_TRUE(d.status().value("paused").toBool());
    const Desk::Result text = d.verb({"--status"});
    EXPECT_EQ(text.out.toStdString(),
              ("screen\t" + picture(d.user, 3) + "\nrow 3\nauto change paused\n").toStdString());

    // What cannot be done says why, and the wallpaper stays.
    ::mkfifo(QFile::encodeName(d.user.home() + "/fifo.jpg").constData(), 0600);
    const struct
    {
        QStringList arguments;
        const char* error;
    } failures[] = {
        {{"--set", d.user.home() + "/fifo.jpg"}, "Cannot load image"},
        {{"--set", "/dev/zero"}, "Cannot load image"},
        {{"--set", d.user.home()}, "Cannot load image"},
        {{"--set", d.user.home() + "/missing.jpg"}, "Cannot load image"},
        {{"--add", d.user.home() + "/no-such-folder"}, "does not exist"},
        {{"--frobnicate"}, "Unknown option --frobnicate"},
    };
    for (const auto& f : failures) {
        const Desk::Result bad = d.verb(f.arguments);
        EXPECT_EQ(bad.status, 1) << f.arguments.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains(f.error)) << bad.err.constData();
    }
    EXPECT_EQ(backgroundCentre(), kColours[2]);

    // Added as "Add folder" adds, then saved by --quit.
    const QString added = writePicture(d.user.home() + "/more/white.bmp", 0xffffff);
    ASSERT_EQ(d.verb({"--add", d.user.home() + "/more"}, 60000).status, 0);
    const Desk::Result quit = d.verb({"--quit"});
    ASSERT_EQ(quit.status, 0) << quit.err.constData();
    // --quit ends once Zintara has gone.
    EXPECT_FALSE(d.bus.zintaraOnIt());
    ASSERT_TRUE(z.waitForExit(10000));
    EXPECT_EQ(z.exitCode(), 0);
    const ListFileReader::Result saved = ListFile::load(d.user.dataFolder() + "imageList.zil");
    ASSERT_EQ(saved.rows.totalCount(), 4u) << saved.error.toStdString();
    EXPECT_EQ(saved.rows.root()->child(3)->entry().FileName, added);

    const Desk::Result gone = d.verb({"--status"});
    EXPECT_EQ(gone.status, 3);
    EXPECT_TRUE(gone.err.contains("Zintara is not running")) << gone.err.constData();
}

// With nobody running, a verb starts Zintara in the tray and changes once;
// --status and --quit have nothing to do.
TEST(ControlE2e, AVerbWithNoZintaraRunningStartsOneInTheTray)
{
    Desk d;
    for (const char* verb : {"--status", "--quit"}) {
        const Desk::Result r = d.verb({verb});
        EXPECT_EQ(r.status, 3) << verb;
        EXPECT_TRUE(r.err.contains("Zintara is not running")) << r.err.constData();
    }
    EXPECT_FALSE(d.user.instanceRunning());

    const Desk::Result r = d.verb({"--next"}, 60000);
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(d.user.instanceRunning());
    EXPECT_TRUE(waitFor([] { return backgroundCentre() == kColours[1]; }, 5000));
    // Once: the start itself made no change of its own.
    EXPECT_EQ(d.status().value("row").toInt(), 2);
    ASSERT_EQ(d.verb({"--quit"}).status, 0);
    EXPECT_TRUE(waitFor([&] { return !d.user.instanceRunning(); }, 10000));

    // Without a session bus the verb says so.
    TempUser lonely;
    QProcess p;
    p.setProcessEnvironment(lonely.environment());
    p.start(QStringLiteral(ZINTARA_BINARY_DIR "/zintara"), {"--next"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("No session bus"));
}

// A second start asks the running one instead of showing a box: "-2" and
// "-1" for a change, a plain start for the window.
TEST(ControlE2e, ASecondStartAsksTheRunningZintara)
{
    Desk d;
    XWatcher x;
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();
    for (const auto& [start, colour] : {std::pair{"-2", kColours[1]}, std::pair{"-1", kColours[2]}}) {
        const Desk::Result r = d.verb({start});
        EXPECT_EQ(r.status, 0) << start << r.err.constData();
        EXPECT_TRUE(waitFor([c = colour] { return backgroundCentre() == c; }, 5000)) << start;
    }
    EXPECT_TRUE(x.findWindows("Zintara already running").empty());
    const Desk::Result plain = d.verb({});
    EXPECT_EQ(plain.status, 0) << plain.err.constData();
    const QString title = "Zintara " ZINTARA_VERSION " [" + d.user.dataFolder() + "imageList.zil]";
    EXPECT_TRUE(waitFor([&] {
        for (uint32_t w : x.mappedWindows())
            if (x.title(w) == title)
                return true;
        return false;
    }, 10000));
    EXPECT_TRUE(z.running());
}

// gdbus, as any program would: every method, every property, and the
// change signal for a change by the timer, a hot key and a verb.
TEST(ControlE2e, TheBusInterfaceAnswersEveryMethodAndPropertyAndSignalsEachChange)
{
    Desk d;
    d.user.write("Documents/Zintara/config.ini",
                 "[main]\nautoChangeInterval=0.0000347222222222222\n"); // 3 s
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();
    const QDBusConnection bus = d.bus.connection();
    ChangeListener listener(bus);

    const auto gdbus = [&](const QStringList& arguments, QByteArray* out = nullptr) {
        QProcess p;
        QProcessEnvironment env = d.user.environment();
        p.setProcessEnvironment(env);
        p.start("gdbus", QStringList{"call", "--session", "--dest", kService, "--object-path",
                                     kPath, "--method"} +
                             arguments);
        if (!p.waitForFinished(30000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitCode();
    };
    // A verb, through gdbus itself.
    QByteArray out;
    ASSERT_EQ(gdbus({kInterface + ".Next"}, &out), 0) << out.constData();
    ASSERT_TRUE(waitFor([&] { return listener.pictures.size() == 1; }, 5000));
    EXPECT_EQ(listener.pictures.last(), picture(d.user, 2));
    EXPECT_EQ(gdbus({"org.freedesktop.DBus.Properties.Get", kInterface, "Wallpapers"}, &out), 0);
    EXPECT_TRUE(out.contains(("'screen': <{'screen': '" + picture(d.user, 2) + "'}>").toUtf8()) ||
                out.contains(picture(d.user, 2).toUtf8()))
        << out.constData();

    for (const char* m : {"Previous", "Random", "Change"}) {
        const QDBusMessage reply = method(bus, m);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << m << reply.errorMessage().toStdString();
    }
    EXPECT_TRUE(waitFor([&] { return listener.pictures.size() == 4; }, 5000));
    EXPECT_EQ(method(bus, "SetWallpaper", {picture(d.user, 1)}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(waitFor([&] { return listener.pictures.size() == 5; }, 5000));
    EXPECT_EQ(listener.pictures.last(), picture(d.user, 1));
    const QDBusMessage refused = method(bus, "SetWallpaper", {QString("/dev/null")});
    EXPECT_EQ(refused.errorName(), "org.zintara.Zintara1.Error.Failed");
    EXPECT_EQ(refused.errorMessage(), "Cannot load image \"/dev/null\"");
    EXPECT_EQ(property(bus, "Row").toUInt(), 1u);
    EXPECT_TRUE(property(bus, "Paused").toBool());
    EXPECT_EQ(property(bus, "SecondsLeft").toUInt(), 0u);

    // The timer's change.
    QElapsedTimer sinceResume;
    sinceResume.start();
    EXPECT_EQ(method(bus, "Resume").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(property(bus, "Paused").toBool());
    const uint left = property(bus, "SecondsLeft").toUInt();
    EXPECT_GE(left, 1u);
    EXPECT_LE(left, 3u);
    ASSERT_TRUE(waitFor([&] { return listener.pictures.size() == 6; }, 8000))
        << "no change by the timer";
    // Its interval passed: the resume itself changed nothing.
    EXPECT_GE(sinceResume.elapsed(), 2000);
    EXPECT_EQ(listener.pictures.last(), picture(d.user, 2));
    EXPECT_EQ(method(bus, "Pause").type(), QDBusMessage::ReplyMessage);

    // The hot key's change: Ctrl+Super+X is "Next".
    ASSERT_EQ(run("xdotool", {"key", "super+ctrl+x"}), 0);
    EXPECT_TRUE(waitFor([&] { return listener.pictures.size() == 7; }, 5000))
        << "no change by the hot key";
    EXPECT_EQ(listener.pictures.last(), picture(d.user, 3));

    const QString added = writePicture(d.user.home() + "/more/a.bmp", 0xffffff);
    EXPECT_EQ(method(bus, "Add", {QStringList{added}}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(method(bus, "Show").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(method(bus, "Quit").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(z.waitForExit(10000));
    EXPECT_EQ(ListFile::load(d.user.dataFolder() + "imageList.zil").rows.totalCount(), 4u);
}

#include "ControlE2eTest.moc"
