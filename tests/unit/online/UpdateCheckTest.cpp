/*
 * Runs the update check from the request to a local server up to the box shown at the end, with
 * dialogs and a link opener that merely record. A test sets the server's reply, starts the check
 * and lets the event loop turn until checking() is false; then it reads the recorded boxes, the
 * opened links and new.txt in the data folder. A finished check shows a question about a newer
 * version, the message that there is none, or an error with details. The application object must
 * exist before a check starts, because the answer comes through the event loop.
 */
#include "LocalHttpServer.h"
#include "TestFiles.h"
#include "common/Version.h"
#include "common/ZintaraError.h"
#include "online/OnlineCommands.h"
#include "online/OnlineDialogs.h"
#include "platform/LinkOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Behaviour = LocalHttpServer::Behaviour;

namespace {

// Keeps the links in the order they were opened, so no browser starts during the tests.
struct RecordingOpener : LinkOpener
{
    QStringList opened;
    void open(const QString& link) override { opened << link; }
};

// Records the boxes and answers them at once. A text and its details are appended together, so the
// same index in asked and askedDetails, or in errors and errorDetails, belongs to one box.
struct ScriptedDialogs : OnlineDialogs
{
    // Keeps its value over clear(), so a test can set it before running a check.
    bool answerYes = false;
    QStringList asked;
    QStringList askedDetails;
    QStringList informed;
    QStringList errors;
    QStringList errorDetails;
    QStringList waits;
    bool askYesNo(const QString& text, const QString& details) override
    {
        asked << text;
        askedDetails << details;
        return answerYes;
    }
    void inform(const QString& text) override { informed << text; }
    void showError(const QString& text, const QString& details) override
    {
        errors << text;
        errorDetails << details;
    }
    // The function passed in is dropped. Beginnings and ends share one list, so a missing or
    // doubled end shows up in the order of its entries.
    void beginWait(std::function<void()>) override { waits << "wait"; }
    void endWait() override { waits << "done"; }
    void clear()
    {
        for (QStringList* list : {&asked, &askedDetails, &informed, &errors, &errorDetails, &waits})
            list->clear();
    }
};

const QString question = "Do you want to download a new version ?";
const QString nothingNew = "There's no new version available";
const QString noInformation = "Cannot retrieve information from internet";

// The check answers through the event loop of the thread that started it.
void needApplication()
{
    // QCoreApplication keeps referring to argc and argv, so they must live as long as it does. All
    // are static: the first call builds them and later calls find them ready.
    static int argc = 1;
    static char name[] = "unit_online";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

struct Check : ::testing::Test
{
    // Runs after the members are constructed, so in the first test commands exists before the
    // application object does. Starting a check has to wait until after this point.
    void SetUp() override
    {
        needApplication();
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    // The members are built in this order and destroyed in reverse. commands comes last because it
    // is given the data path, the opener, the dialogs and the server's address, and so it also
    // goes first.
    TestDir data;
    RecordingOpener opener;
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    // A stall limit of 1 s keeps the server that never answers short.
    OnlineCommands commands{{data.path() + "/", opener, dialogs, server.url(), {2000ms, 1s, 5s}}};

    QString newTxt() const { return data.file("new.txt"); }
    // Runs a check to its answer; the error text, or "" when it ended
    // without one.
    static QString check(OnlineCommands& commands, ScriptedDialogs& dialogs)
    {
        dialogs.clear();
        commands.checkForUpdates();
        // The answer needs the event loop, which turns only in the wait below, so the check must
        // still be under way here even if the server was quick.
        EXPECT_TRUE(commands.checking());
        // The 20 s are a ceiling for a check that hangs; the fixture's commands allow a whole
        // check 5 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.checking(); }, 20000));
        // value(0) gives an empty string when no error was recorded.
        return dialogs.errors.value(0);
    }
    QString run(const QByteArray& body, const QByteArray& status = "200 OK")
    {
        server.setReply({Behaviour::Answer, status, body});
        return check(commands, dialogs);
    }
};

} // namespace

TEST_F(Check, AsksOnlyForAVersionAboveOurOwn)
{
    // Versions compare as the number left when the dots are taken out: 2.8.4 counts as 284 and
    // 3.0.0 as 300, while 2.10 gives 210, 3.0 gives 30 and 2.9 gives 29, none of them above our
    // own. An empty answer counts as nothing new.
    const struct
    {
        QByteArray body;
        bool newer;
    } cases[] = {
        {"2.8.4;2026-12-24", true},
        {ZINTARA_VERSION ";2026-01-01", false},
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
        EXPECT_EQ(dialogs.waits, QStringList({"wait", "done"})) << c.body.data();
    }
    EXPECT_TRUE(opener.opened.isEmpty()) << "No was the answer";
}

TEST_F(Check, TheQuestionShowsVersionDateAndNotes)
{
    // The box separates lines with a single CR, whatever ended them in the answer. A CR follows
    // each note line, and one more sets off the question, so "Fixes" as the last note is followed
    // by two. A line end at the very end of the answer adds no empty line.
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
        // Comparing the whole list also proves that the question was asked once.
        EXPECT_EQ(dialogs.asked, QStringList{c.message}) << c.body.data();
        EXPECT_EQ(dialogs.askedDetails, QStringList{""}) << c.body.data();
    }
}

// Notes that would not fit a box go to its scrolling details, whole; the
// box keeps the version, the date and the question.
TEST_F(Check, NotesTooLongForTheBoxGoToTheDetails)
{
    // Ends with the CR of the version line. The tests add one more for the blank line, then the
    // notes if they fit, then the question.
    const QString head = "New version available\rVersion 2.8.4 updated on d\r";
    // The answer and the text expected from it grow side by side. Twelve lines are the most that
    // the box takes; a thirteenth sends all the notes to the details.
    QByteArray twelve = "2.8.4;d";
    QString twelveShown;
    for (int i = 1; i <= 12; ++i) {
        twelve += "\nnote " + QByteArray::number(i);
        twelveShown += "note " + QString::number(i) + '\r';
    }
    QByteArray manyLines = "2.8.4;d";
    QString manyShown;
    // Two bytes a line make 40007 bytes with the first line, which stays below the size limit, so
    // the answer is read and not refused.
    for (int i = 0; i < 20000; ++i) {
        manyLines += "\nn";
        manyShown += "n\r";
    }
    // One character more than the 160 that a line in the box may have.
    const QString longLine(161, 'w');
    // Version and date are each cut to 160 characters, the last being an ellipsis: 5 + 154 + 1 for
    // the version, 159 + 1 for the date. The 200 extra dots drop out of the comparison, which
    // still sees 284.
    const QString longWord(10000, 'v');
    const struct
    {
        const char* name;
        QByteArray body;
        QString message;
        QString details;
    } cases[] = {
        {"twelve lines fit", twelve, head + '\r' + twelveShown + '\r' + question, ""},
        {"thirteen do not", twelve + "\nnote 13", head + '\r' + question,
         twelveShown + "note 13\r"},
        {"twenty thousand lines", manyLines, head + '\r' + question, manyShown},
        {"a line of 160 fits", "2.8.4;d\n" + QByteArray(160, 'w'),
         head + '\r' + QString(160, 'w') + "\r\r" + question, ""},
        {"a line of 161 does not", "2.8.4;d\n" + longLine.toUtf8(), head + '\r' + question,
         longLine + '\r'},
        {"a long version and date are cut",
         "2.8.4" + QByteArray(200, '.') + ";" + longWord.toUtf8() + "\nx",
         "New version available\rVersion 2.8.4" + QString(154, '.') + QChar(0x2026) +
             " updated on " + QString(159, 'v') + QChar(0x2026) + "\r\rx\r\r" + question,
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.body), "") << c.name;
        EXPECT_EQ(dialogs.asked, QStringList{c.message}) << c.name;
        EXPECT_EQ(dialogs.askedDetails, QStringList{c.details}) << c.name;
    }
}

TEST_F(Check, YesOpensTheDownloadPage)
{
    dialogs.answerYes = true;
    EXPECT_EQ(run("2.8.4;2026-12-24"), "");
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], StoredLinks::unscrambled(Link::DownloadPage));
    // The expected link above comes from the same unscrambling, so this checks independently that
    // the result is readable.
    EXPECT_TRUE(opener.opened[0].startsWith("http"));
}

TEST_F(Check, AVersionThatIsNotANumberEndsWithTheConversionError)
{
    EXPECT_EQ(run("<html><body>Not Found</body></html>"),
              "'<html><body>Not Found</body></html>' is not a valid integer value");
    // The message quotes the version with its dots already removed, hence 28x.
    EXPECT_EQ(run("2.8.x;2026"), "'28x' is not a valid integer value");
    // An empty first line with text after it is an error, unlike an answer that is empty
    // altogether, which means nothing new.
    EXPECT_EQ(run("\r\nnotes"), "'' is not a valid integer value");
    // Digits alone are not enough: this number is too large for the integer type.
    EXPECT_EQ(run("99999999999999999999;d"), "'99999999999999999999' is not a valid integer value");
    // A box shows no more of it than of a version.
    EXPECT_EQ(run(QByteArray(5000, 'x')),
              "'" + QString(159, 'x') + QChar(0x2026) + "' is not a valid integer value");
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(dialogs.informed.isEmpty());
}

// Every way of not getting the information ends in one error, whose detail
// says why; a file left by an earlier check is never read as this one's.
TEST_F(Check, NoCompleteTransferMeansNoInformationAndTellsWhy)
{
    LocalHttpServer midBody({Behaviour::CloseMidBody, "200 OK", "2.8.4;2026-12-24\r\n"});
    LocalHttpServer silent({Behaviour::NeverAnswer, "200 OK", {}, 0});
    RefusingPort refusing;
    // The first line has 9 bytes, so the answer is 9 bytes over the limit.
    const QByteArray tooLarge = "2.8.4;d\r\n" + QByteArray(maxUpdateInformationBytes, 'n');
    // Ten seconds of body at a byte each 50 ms: never a stall, but longer
    // than the whole check may last.
    LocalHttpServer::Reply trickle{Behaviour::Trickle, "200 OK",
                                   "2.8.4;d\r\n" + QByteArray(200, 'n')};
    LocalHttpServer::Reply unannounced{Behaviour::Answer, "200 OK", tooLarge};
    // With no length announced, the client can find out that the answer is too large only while
    // the bytes come in.
    unannounced.announceLength = false;
    const struct
    {
        const char* name;
        LocalHttpServer::Reply reply;
        // When empty, the fixture's server is used with the reply beside it; otherwise the case
        // brings an address of its own.
        QString url;
        QString detail; // the start of it
        std::chrono::milliseconds wholeCheck = 5s;
    } cases[] = {
        {"closed mid-body", {}, midBody.url(), "transfer closed with "},
        {"never answers", {}, silent.url(), "Operation too slow"},
        {"refused", {}, refusing.url(), "Failed to connect to 127.0.0.1 port "},
        {"404 page", {Behaviour::Answer, "404 Not Found", "404"}, {}, "HTTP status 404"},
        {"500 page",
         {Behaviour::Answer, "500 Internal Server Error", "2.8.4;d"},
         {},
         "HTTP status 500"},
        {"too large",
         {Behaviour::Answer, "200 OK", tooLarge},
         {},
         "The answer is larger than 65536 bytes"},
        {"too large, length not announced",
         unannounced,
         {},
         "The answer is larger than 65536 bytes"},
        // Half a second for the whole check keeps the trickle short.
        {"trickles past the whole check's time", trickle, {}, "Operation timed out after ", 500ms},
    };
    for (const auto& c : cases) {
        // The planted version is above our own, so reading this old file by mistake would bring up
        // the question instead of the error.
        data.write("new.txt", "9.9.9;old");
        server.setReply(c.reply);
        // Address and time limits are fixed at construction, so each case builds its own commands.
        // They share the fixture's dialogs and data folder.
        OnlineCommands failing({data.path() + "/",
                                opener,
                                dialogs,
                                c.url.isEmpty() ? server.url() : c.url,
                                {2000ms, 1s, c.wholeCheck}});
        EXPECT_EQ(check(failing, dialogs), noInformation) << c.name;
        ASSERT_EQ(dialogs.errorDetails.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.errorDetails[0].startsWith(c.detail))
            << c.name << ": " << dialogs.errorDetails[0].toStdString();
        // Rules out just the old text; part of a new answer may be there.
        EXPECT_NE(TestDir::read(newTxt()), "9.9.9;old") << c.name;
        EXPECT_EQ(dialogs.waits, QStringList({"wait", "done"})) << c.name;
        EXPECT_TRUE(dialogs.asked.isEmpty()) << c.name;
        EXPECT_TRUE(dialogs.informed.isEmpty()) << c.name;
    }
}

TEST_F(Check, AnAnswerOfExactlyTheLimitIsRead)
{
    QByteArray body = "2.8.4;d\r\n";
    // Fills the answer up to the limit precisely: 9 bytes of first line and 65527 of notes make
    // 65536. That one long line is far over the box's 160 characters, so it is expected in the
    // details.
    body += QByteArray(maxUpdateInformationBytes - body.size(), 'n');
    EXPECT_EQ(run(body), "");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.askedDetails[0], QString(maxUpdateInformationBytes - 9, 'n') + '\r');
}

// A second press while the first check runs starts nothing; destroying the
// commands ends the check under way at once.
TEST_F(Check, OneCheckAtATimeAndNoneOutlivesTheCommands)
{
    // At a byte each 50 ms the body would take about 20 s, and the check may last 60 s, so neither
    // ends by itself during the test.
    server.setReply({Behaviour::Trickle, "200 OK", "2.8.4;d\r\n" + QByteArray(400, 'n')});
    // Held by pointer so that the test can destroy the commands in the middle of a check.
    auto pending = std::make_unique<OnlineCommands>(
        OnlineCommands::Parts{data.path() + "/", opener, dialogs, server.url(), {2000ms, 1s, 60s}});
    pending->checkForUpdates();
    pending->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    EXPECT_EQ(dialogs.waits, QStringList{"wait"});
    pending.reset();
    // The server notices a client that went away at its next byte.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; }, 5000));
    EXPECT_EQ(server.requests().size(), 1);
    // The wait above also let the event loop turn, which gave a late answer the chance to show up
    // here.
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(Check, TheLinksOpenTheirAddresses)
{
    commands.openWebsite();
    commands.checkForNewEffects();
    commands.openDonationPage();
    commands.writeToAuthor();
    // The support address is stored bare, and mailto: is put before it when it is opened.
    EXPECT_EQ(opener.opened,
              QStringList({StoredLinks::unscrambled(Link::WebSite),
                           StoredLinks::unscrambled(Link::EffectsPage),
                           StoredLinks::unscrambled(Link::DonationPage),
                           "mailto:" + StoredLinks::unscrambled(Link::SupportAddress)}));
    EXPECT_TRUE(opener.opened[3].contains('@'));
    EXPECT_EQ(server.requests().size(), 0) << "links are opened, not fetched";
}
