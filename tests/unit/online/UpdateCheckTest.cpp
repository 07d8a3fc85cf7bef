#include "LocalHttpServer.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "online/OnlineCommands.h"
#include "online/OnlineDialogs.h"
#include "platform/LinkOpener.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Behaviour = LocalHttpServer::Behaviour;

namespace {

struct RecordingOpener : LinkOpener
{
    QStringList opened;
    void open(const QString& link) override { opened << link; }
};

struct ScriptedDialogs : OnlineDialogs
{
    bool answerYes = false;
    QStringList asked;
    QStringList informed;
    QStringList busy;
    bool askYesNo(const QString& text) override
    {
        asked << text;
        return answerYes;
    }
    void inform(const QString& text) override { informed << text; }
    void showError(const QString&) override {}
    void setBusy(bool on) override { busy << (on ? "busy" : "idle"); }
};

const QString question = "Do you want to download a new version ?";
const QString nothingNew = "There's no new version available";

struct Check : ::testing::Test
{
    void SetUp() override
    {
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    TestDir data;
    RecordingOpener opener;
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    // A stall limit of 1 s keeps the server that never answers short.
    OnlineCommands commands{{data.path() + "/", opener, dialogs, server.url(), {2000ms, 1s}}};

    QString newTxt() const { return data.file("new.txt"); }
    // Runs the check; the error text, or "" when it ended without one.
    QString run(const QByteArray& body, const QByteArray& status = "200 OK")
    {
        server.setReply({Behaviour::Answer, status, body});
        dialogs.asked.clear();
        dialogs.informed.clear();
        try {
            commands.Checkforupdates1Click();
        } catch (const ZintaraError& e) {
            return e.message();
        }
        return {};
    }
};

} // namespace

TEST_F(Check, AsksOnlyForAVersionAboveOurOwn)
{
    const struct
    {
        QByteArray body;
        bool newer;
    } cases[] = {
        {"2.8.4;2026-12-24", true},
        {"2.8.3;2026-01-01", false},
        {"2.10;2027-01-01", false},
        {"3.0;2027-01-01", false},
        {"2.9;2027-01-01", false},
        {"3.0.0;2027-01-01", true},
        {"284", true},
        {"", false},
        {"-300;x", false},
        {"2.8.4;d;ignored;too", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.body), "") << c.body.data();
        EXPECT_EQ(dialogs.asked.size(), c.newer ? 1 : 0) << c.body.data();
        EXPECT_EQ(dialogs.informed, c.newer ? QStringList() : QStringList{nothingNew})
            << c.body.data();
        EXPECT_EQ(TestDir::read(newTxt()), c.body) << "new.txt stays in the data folder";
    }
    EXPECT_TRUE(opener.opened.isEmpty()) << "No was the answer";
}

TEST_F(Check, TheQuestionShowsVersionDateAndNotes)
{
    const struct
    {
        QByteArray body;
        QString message;
    } cases[] = {
        {"2.8.4;2026-12-24\r\nFaster changes\r\nFixes",
         "New version available\rVersion 2.8.4 updated on 2026-12-24\r\rFaster changes\rFixes\r\r" +
             question},
        // One line: two carriage returns before the question.
        {"2.8.4;2026-12-24\r\n",
         "New version available\rVersion 2.8.4 updated on 2026-12-24\r\r" + question},
        // No ';': the date is empty.
        {"2.8.4", "New version available\rVersion 2.8.4 updated on \r\r" + question},
        // LF and CR end lines as CR LF does; an empty line stays a line.
        {"2.9.0;d\nA\rB\r\n\nC\r",
         "New version available\rVersion 2.9.0 updated on d\r\rA\rB\r\rC\r\r" + question},
        // Markup is text like any other.
        {"2.8.4;<b>soon</b>\n<a href='x'>x</a>",
         "New version available\rVersion 2.8.4 updated on <b>soon</b>\r\r<a href='x'>x</a>\r\r" +
             question},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.body), "");
        EXPECT_EQ(dialogs.asked, QStringList{c.message}) << c.body.data();
    }
}

TEST_F(Check, YesOpensTheDownloadPage)
{
    dialogs.answerYes = true;
    EXPECT_EQ(run("2.8.4;2026-12-24"), "");
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], StoredLinks::unscrambled(Link::DownloadPage));
    EXPECT_TRUE(opener.opened[0].startsWith("http"));
}

TEST_F(Check, AVersionThatIsNotANumberEndsWithTheConversionError)
{
    EXPECT_EQ(run("<html><body>Not Found</body></html>", "404 Not Found"),
              "'<html><body>Not Found</body></html>' is not a valid integer value");
    EXPECT_EQ(run("2.8.x;2026"), "'28x' is not a valid integer value");
    EXPECT_EQ(run("\r\nnotes"), "'' is not a valid integer value");
    EXPECT_EQ(run("99999999999999999999;d"), "'99999999999999999999' is not a valid integer value");
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(dialogs.informed.isEmpty());
}

TEST_F(Check, NoCompleteTransferMeansNoInformation)
{
    LocalHttpServer midBody({Behaviour::CloseMidBody, "200 OK", "2.8.4;2026-12-24\r\n"});
    LocalHttpServer silent({Behaviour::NeverAnswer, "200 OK", {}, 0});
    RefusingPort refusing;
    for (const QString& url : {midBody.url(), silent.url(), refusing.url()}) {
        // A file left by an earlier check is never read as this one's answer.
        data.write("new.txt", "9.9.9;old");
        dialogs.busy.clear();
        OnlineCommands failing({data.path() + "/", opener, dialogs, url, {2000ms, 1s}});
        try {
            failing.Checkforupdates1Click();
            ADD_FAILURE() << "no error for " << url.toStdString();
        } catch (const ZintaraError& e) {
            EXPECT_EQ(e.message(), "Cannot retrieve information from internet");
        }
        EXPECT_NE(TestDir::read(newTxt()), "9.9.9;old");
        EXPECT_EQ(dialogs.busy, QStringList({"busy", "idle"}));
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(dialogs.informed.isEmpty());
}

TEST_F(Check, TheLinksOpenTheirAddresses)
{
    commands.Website1Click();
    commands.Checkforneweffect1Click();
    commands.Donate1Click();
    commands.Contact1Click();
    EXPECT_EQ(opener.opened,
              QStringList({StoredLinks::unscrambled(Link::WebSite),
                           StoredLinks::unscrambled(Link::EffectsPage),
                           StoredLinks::unscrambled(Link::DonationPage),
                           "mailto:" + StoredLinks::unscrambled(Link::SupportAddress)}));
    EXPECT_TRUE(opener.opened[3].contains('@'));
    EXPECT_EQ(server.requests().size(), 0) << "links are opened, not fetched";
}
