#include "E2e.h"
#include "LocalHttpServer.h"
#include "common/Version.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

bool xdotool(const QStringList& arguments)
{
    return run(QStringLiteral("xdotool"), arguments) == 0;
}

// Opens the "Help" menu from the keyboard: a click opens the first menu of
// the bar, Left wraps round to the last, with its first item highlighted.
bool openHelpMenu(uint32_t window)
{
    const QString id = QString::number(window);
    return xdotool({"windowfocus", "--sync", id}) &&
           xdotool({"mousemove", "--window", id, "12", "10", "click", "1"}) &&
           xdotool({"key", "--delay", "100", "Left"});
}

// A user of our own whose desktop opens links with a program that only
// writes them down, in HOME/opened.txt.
struct OnlineUser : TempUser
{
    OnlineUser()
    {
        const QString opener =
            write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$HOME/opened.txt\"\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setVariable("PATH", home() + "/bin:" + qEnvironmentVariable("PATH"));
        setVariable("no_proxy", "127.0.0.1");
    }
    QByteArray opened() const { return TestDir::read(home() + "/opened.txt"); }
};

} // namespace

// Help > "Check for a new version..." in the real program against a local
// server: "new.txt" arrives in the data folder, the question comes up, and
// Yes (its default button) opens the download page.
TEST(OnlineE2e, CheckForANewVersionAsksAndOpensTheDownloadPage)
{
    const QByteArray body = "2.8.4;2026-12-24\r\nFaster changes\r\n";
    LocalHttpServer server({LocalHttpServer::Behaviour::Answer, "200 OK", body});
    OnlineUser user;
    user.setVariable("ZINTARA_UPDATE_URL", server.url());
    XWatcher x;
    Zintara z(user);
    const uint32_t window = waitForWindow(
        x, "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]", z.pid());
    ASSERT_NE(window, 0u) << z.output().constData();

    ASSERT_TRUE(openHelpMenu(window));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    const uint32_t box = waitForWindow(x, "Zintara", z.pid());
    ASSERT_NE(box, 0u) << "no question box";
    EXPECT_EQ(TestDir::read(user.dataFolder() + "new.txt"), body);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].contains("\r\nUser-Agent: zintara\r\n"));

    ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number(box)}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(waitFor([&] { return !user.opened().isEmpty(); }))
        << "nothing opened: the box was not the question";
    EXPECT_TRUE(user.opened().startsWith("http")) << user.opened().constData();
    EXPECT_TRUE(user.opened().endsWith("/download/\n")) << user.opened().constData();
    EXPECT_TRUE(z.running());
}

// A server that trickles its answer for a minute: the window goes on (the
// wait note comes up from its event loop) and SIGTERM ends the program at
// once, as it does at any other time.
TEST(OnlineE2e, ACheckThatTricklesLeavesTheWindowAliveAndSigtermEndsIt)
{
    LocalHttpServer server({LocalHttpServer::Behaviour::Trickle, "200 OK",
                            "2.8.4;2026-12-24\r\n" + QByteArray(1200, 'n')});
    OnlineUser user;
    user.setVariable("ZINTARA_UPDATE_URL", server.url());
    XWatcher x;
    Zintara z(user);
    const uint32_t window = waitForWindow(
        x, "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]", z.pid());
    ASSERT_NE(window, 0u) << z.output().constData();

    ASSERT_TRUE(openHelpMenu(window));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    EXPECT_NE(waitForWindow(x, "Zintara", z.pid()), 0u) << "no wait note: the window is stuck";
    z.terminate();
    ASSERT_TRUE(z.waitForExit(10000)) << "SIGTERM not acted on during the check";
    EXPECT_EQ(z.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return server.hangUps() == 1; }));
}

// Help > "About..." opens the box; a click on its background closes it.
TEST(OnlineE2e, TheAboutBoxOpensAndClosesWithAClick)
{
    OnlineUser user;
    XWatcher x;
    Zintara z(user);
    const uint32_t window = waitForWindow(
        x, "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]", z.pid());
    ASSERT_NE(window, 0u) << z.output().constData();

    ASSERT_TRUE(openHelpMenu(window));
    ASSERT_TRUE(xdotool({"key", "--delay", "50", "Down", "Down", "Down", "Down", "Return"}));
    const uint32_t about = waitForWindow(x, "About Zintara " ZINTARA_VERSION, z.pid());
    ASSERT_NE(about, 0u) << "no about box";
    ASSERT_TRUE(
        xdotool({"mousemove", "--window", QString::number(about), "4", "250", "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return x.findWindows("About Zintara " ZINTARA_VERSION).empty(); }));
    EXPECT_TRUE(user.opened().isEmpty()) << "a click on the background opens nothing";
    EXPECT_TRUE(z.running());
}
