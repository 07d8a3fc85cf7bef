// What follows each change, with a window or with "-2": the "Run after
// each change" program, once per monitor and never through a shell, and
// the state file; and a client that calls without pause.
#include "ControlDesk.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace e2e;

namespace {

// Two monitors on the test's one X screen, as RandR can make them.
class TwoMonitors
{
public:
    TwoMonitors()
    {
        m_ok = run("xrandr", {"--setmonitor", "*A", "640/170x1024/270+0+0", "screen"}) == 0 &&
               run("xrandr", {"--setmonitor", "B", "640/170x1024/270+640+0", "none"}) == 0;
    }
    ~TwoMonitors()
    {
        run("xrandr", {"--delmonitor", "B"});
        run("xrandr", {"--delmonitor", "A"});
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

QString script(const TempUser& user, const QString& name, const QByteArray& body)
{
    const QString path = user.write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void configure(const TempUser& user, const QByteArray& keys)
{
    user.write("Documents/Zintara/config.ini", "[main]\n" + keys);
}

qint64 ownerPid(const QDBusConnection& bus)
{
    const QDBusReply<uint> pid = bus.interface()->servicePid(kService);
    return pid.isValid() ? qint64(pid.value()) : 0;
}

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

// The recording program hears, for each monitor, its name, the file the
// desktop shows there and the list's picture; a shell's characters reach
// it as they are written.
TEST(AfterChangeE2e, TheProgramRunsOncePerMonitorWithItsArguments)
{
    Desk d;
    TwoMonitors monitors;
    ASSERT_TRUE(monitors.ok());
    const QString record = d.user.home() + "/record.txt";
    const QString recorder = script(d.user, "record.sh", "printf '%s|' \"$@\" >> '" +
                                                             record.toUtf8() + "'\necho >> '" +
                                                             record.toUtf8() + "'\n");
    configure(d.user, "pMonitors=1\nrunAfterChange=" + recorder.toUtf8() +
                          " %m %f %o \"$(touch pwned); x\"\n");
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();
    ASSERT_EQ(d.verb({"--next"}).status, 0);

    ASSERT_TRUE(waitFor([&] { return TestDir::read(record).count('\n') == 2; }, 5000))
        << TestDir::read(record).constData();
    QStringList lines = QString::fromUtf8(TestDir::read(record)).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    const QString data = d.user.dataFolder();
    // A picture per monitor: the start showed the first two, so the next
    // change goes on to the third and wraps round to the first.
    EXPECT_EQ(lines, QStringList({"A|" + data + "wallpaperZZX.bmp|" + picture(d.user, 3) +
                                      "|$(touch pwned); x|",
                                  "B|" + data + "wallpaperZZX.bmp|" + picture(d.user, 1) +
                                      "|$(touch pwned); x|"}));
    EXPECT_FALSE(QFile::exists(d.user.home() + "/pwned"));
    EXPECT_EQ(TestDir::read(d.stateFile()).toStdString(),
              ("A\t" + picture(d.user, 3) + "\nB\t" + picture(d.user, 1) + "\n").toStdString());
    d.verb({"--quit"});
}

// A first start that changes is followed as every change is: "-2",
// which changes without a window and ends, and "-1", which stays. The
// state file names each monitor's picture and the program hears its
// arguments, without the start waiting for a program that sleeps a minute;
// the one that stays answers with what its start showed.
TEST(AfterChangeE2e, AChangingFirstStartWritesTheStateFileAndRunsTheProgram)
{
    for (const char* start : {"-2", "-1"}) {
        SCOPED_TRACE(start);
        const bool stays = QByteArray(start) == "-1";
        Desk d;
        TwoMonitors monitors;
        ASSERT_TRUE(monitors.ok());
        const QString record = d.user.home() + "/record.txt";
        const QString pids = d.user.home() + "/pids.txt";
        const QString recorder =
            script(d.user, "record.sh",
                   "echo $$ >> '" + pids.toUtf8() + "'\nprintf '%s|' \"$@\" >> '" +
                       record.toUtf8() + "'\necho >> '" + record.toUtf8() + "'\nexec sleep 60\n");
        configure(d.user, "pMonitors=1\nrunAfterChange=" + recorder.toUtf8() + " %m %f %o\n");

        std::optional<Zintara> z;
        if (stays) {
            z.emplace(d.user, QStringList{start});
            ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z->output().constData();
        } else {
            QElapsedTimer took;
            took.start();
            const Desk::Result r = d.verb({start});
            EXPECT_LT(took.elapsed(), 10000) << "the start waited for the program";
            ASSERT_EQ(r.status, 0) << r.err.constData();
            EXPECT_FALSE(d.bus.zintaraOnIt()) << "\"-2\" leaves no running Zintara";
        }

        // A picture per monitor: the first two counted as shown, the change
        // goes on to the third and wraps round to the first.
        EXPECT_EQ(TestDir::read(d.stateFile()).toStdString(),
                  ("A\t" + picture(d.user, 3) + "\nB\t" + picture(d.user, 1) + "\n").toStdString());
        EXPECT_TRUE(waitFor([&] { return TestDir::read(record).count('\n') == 2; }, 5000))
            << TestDir::read(record).constData();
        QStringList lines = QString::fromUtf8(TestDir::read(record)).split('\n', Qt::SkipEmptyParts);
        lines.sort();
        const QString data = d.user.dataFolder();
        EXPECT_EQ(lines.join('\n').toStdString(),
                  ("A|" + data + "wallpaperZZX.bmp|" + picture(d.user, 3) + "|\n" + "B|" + data +
                   "wallpaperZZX.bmp|" + picture(d.user, 1) + "|")
                      .toStdString());
        if (stays) {
            const QJsonArray shown = d.status().value("monitors").toArray();
            ASSERT_EQ(shown.size(), 2);
            QStringList named;
            for (const QJsonValue& m : shown)
                named << m.toObject().value("name").toString() + "=" +
                             m.toObject().value("picture").toString();
            named.sort();
            EXPECT_EQ(named, QStringList({"A=" + picture(d.user, 3), "B=" + picture(d.user, 1)}));
            EXPECT_EQ(d.verb({"--quit"}).status, 0);
            EXPECT_TRUE(z->waitForExit(10000)) << "the program held up the end";
        }
        EXPECT_TRUE(waitFor([&] { return TestDir::read(pids).count('\n') == 2; }, 5000));
        for (const QByteArray& pid : TestDir::read(pids).split('\n'))
            if (!pid.isEmpty())
                ::kill(pid_t(pid.toLongLong()), SIGKILL);
    }
}

// A program that sleeps a minute holds nothing up; one that cannot start
// is told once.
TEST(AfterChangeE2e, ASleepingProgramDelaysNoChangeAndAMissingOneIsToldOnce)
{
    Desk d;
    const QString pids = d.user.home() + "/pids.txt";
    const QString sleeper =
        script(d.user, "sleep.sh", "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 60\n");
    configure(d.user, "runAfterChange=" + sleeper.toUtf8() + "\n");
    {
        Zintara z(d.user, {"-0"});
        ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer took;
            took.start();
            const Desk::Result r = d.verb({"--next"});
            ASSERT_EQ(r.status, 0) << r.err.constData();
            EXPECT_LT(took.elapsed(), 10000) << "the change waited for the program";
            EXPECT_TRUE(waitFor([i] { return backgroundCentre() == kColours[(i + 1) % 3]; }, 5000));
        }
        EXPECT_TRUE(waitFor([&] { return TestDir::read(pids).count('\n') == 3; }, 5000));
        ASSERT_EQ(d.verb({"--quit"}).status, 0);
        EXPECT_TRUE(z.waitForExit(10000)) << "the program held up the end";
    }
    for (const QByteArray& pid : TestDir::read(pids).split('\n'))
        if (!pid.isEmpty())
            ::kill(pid_t(pid.toLongLong()), SIGKILL);

    configure(d.user, "runAfterChange=/nonexistent/hook %f\n");
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(d.verb({"--next"}).status, 0) << "a failing program fails no change";
    ASSERT_EQ(d.verb({"--quit"}).status, 0);
    ASSERT_TRUE(z.waitForExit(10000));
    const QByteArray output = z.output();
    EXPECT_EQ(output.count("\"Run after each change\" could not start /nonexistent/hook"), 1)
        << output.constData();
}

// 200 changes, the program killed outright now and then, in the middle of
// a change too: the state file is always one whole line naming a picture.
TEST(AfterChangeE2e, TheStateFileIsWholeAfterEveryChangeAndEveryKill)
{
    Desk d;
    const QDBusConnection bus = d.bus.connection();
    const QStringList wholeFiles = {"screen\t" + picture(d.user, 1) + "\n",
                                    "screen\t" + picture(d.user, 2) + "\n",
                                    "screen\t" + picture(d.user, 3) + "\n"};
    std::mt19937 chance(7);
    int kills = 0;
    for (int i = 0; i < 200; ++i) {
        if (i % 20 == 19 && d.bus.zintaraOnIt()) {
            // Killed while the change it was asked for may be half done.
            QProcess next;
            next.setProcessEnvironment(d.user.environment());
            const qint64 pid = ownerPid(bus);
            next.start(QStringLiteral(ZINTARA_BINARY_DIR "/zintara"), {"--next"});
            QThread::msleep(std::uniform_int_distribution<int>(0, 30)(chance));
            ASSERT_GT(pid, 0);
            ::kill(pid_t(pid), SIGKILL);
            ++kills;
            // It failed with its Zintara, or came before the kill, or after
            // it and started another.
            ASSERT_TRUE(next.waitForFinished(60000));
        } else {
            // With none running, the verb starts one.
            const Desk::Result r = d.verb({"--next"}, 60000);
            ASSERT_EQ(r.status, 0) << i << r.err.constData();
        }
        const QString state = QString::fromUtf8(TestDir::read(d.stateFile()));
        ASSERT_TRUE(wholeFiles.contains(state)) << i << ": " << state.toStdString();
    }
    EXPECT_EQ(kills, 10);
    // A kill between a write and its rename leaves the writer's temporary
    // file; the next change's write takes it away, so that nothing but the
    // file itself is left in its folder.
    ASSERT_EQ(d.verb({"--next"}, 60000).status, 0);
    EXPECT_EQ(QDir(d.user.home() + "/state/zintara").entryList(QDir::Files | QDir::Hidden),
              QStringList{"current"});
    d.verb({"--quit"});
}

// A client calling 1,000 times a second gets every answer, and the
// running Zintara's memory settles instead of growing with the calls.
TEST(AfterChangeE2e, AThousandCallsASecondAreAllAnsweredAndNothingGrows)
{
    Desk d;
    Zintara z(d.user, {"-0"});
    ASSERT_TRUE(waitFor([&] { return d.bus.zintaraOnIt(); }, 15000)) << z.output().constData();
    const QDBusConnection bus = d.bus.connection();
    const qint64 pid = ownerPid(bus);
    ASSERT_GT(pid, 0);

    const auto round = [&] {
        int answered = 0;
        int refused = 0;
        std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 1000; ++i) {
            QDBusMessage call;
            if (i % 100 == 0)
                call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Next");
            else if (i % 3 == 0)
                call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                      i % 2 ? "Pause" : "Resume");
            else {
                call = QDBusMessage::createMethodCall(kService, kPath,
                                                      "org.freedesktop.DBus.Properties", "GetAll");
                call.setArguments({kInterface});
            }
            auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call, 30000));
            QObject::connect(watcher.get(), &QDBusPendingCallWatcher::finished, [&](auto* w) {
                const QDBusMessage reply = w->reply();
                if (reply.type() == QDBusMessage::ReplyMessage)
                    ++answered;
                else if (reply.errorName() == "org.zintara.Zintara1.Error.Busy")
                    ++refused;
            });
            watchers.push_back(std::move(watcher));
            // A thousand a second.
            while (clock.elapsed() < i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        EXPECT_TRUE(waitFor([&] { return answered + refused == 1000; }, 30000))
            << answered << " answered, " << refused << " refused";
        EXPECT_EQ(refused, 0) << "nothing kept the window busy";
    };
    round();
    round();
    [[maybe_unused]] const qint64 settled = residentKb(pid);
    for (int i = 0; i < 4; ++i)
        round();
    [[maybe_unused]] const qint64 after = residentKb(pid);
#ifndef __SANITIZE_ADDRESS__
    // (AddressSanitizer keeps freed memory in quarantine, so there it grows
    // by design.)
    EXPECT_LT(after - settled, 4096) << settled << " kB after two rounds, " << after
                                     << " kB after six";
#endif
    EXPECT_TRUE(z.running());
    d.verb({"--quit"});
}
