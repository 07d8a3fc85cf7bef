/*
 * Checks the online dialogs by themselves, then the menu that joins six actions to the update
 * check, the links and the About box. The fixture builds the menu on a plain window, with an
 * opener that notes links in a list; a test triggers an action and looks at the box or link that
 * results. Update checks go to a local server whose address is put in the environment before the
 * menu is made. Such a check goes on after its action returns, so the tests run the event loop to
 * see it end, while timers answer the modal boxes that come up.
 */
#include "onlineui/OnlineMenu.h"

#include "LocalHttpServer.h"
#include "TestFiles.h"
#include "common/Version.h"
#include "common/ZintaraError.h"
#include "online/StoredLinks.h"
#include "onlineui/AboutDialog.h"
#include "onlineui/QtOnlineDialogs.h"
#include "platform/LinkOpener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes into a list that belongs to the test, since the menu takes the opener itself over. The
// list must outlive the menu.
struct RecordingOpener : LinkOpener
{
    QStringList* opened;
    explicit RecordingOpener(QStringList* list) : opened(list) {}
    void open(const QString& link) override { *opened << link; }
};

// Fails as the desktop's opener does when no program takes the link.
struct RefusingOpener : LinkOpener
{
    void open(const QString& link) override { throw ZintaraError(LinkOpener::failureText(link)); }
};

// What a message box showed, copied out before it closes; the defaults stand when no box was seen.
struct SeenBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;
};

// Answers the next message box with button and tells what it showed.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton button)
{
    // Call this just before the call that shows the box: that call blocks, and the timer fires
    // inside the box's own loop. If no message box is up by then, nothing is answered and seen
    // stays as it was. seen is held by reference, so it must live until then.
    QTimer::singleShot(0, [&seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->icon(), box->textFormat(), box->text(), box->windowTitle()};
        box->button(button)->click();
    });
}

// Answers the first message box the event loop shows while it lives, and
// tells what the box showed and how it sat on its screen.
class BoxAnswerer
{
public:
    // Polls every 10 ms, so the box may come at once or long after the action. button must be one
    // that the box has, as button() gives null for others.
    explicit BoxAnswerer(QMessageBox::StandardButton button)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the click, so one answerer answers one box; a later box needs
            // another.
            m_poll.stop();
            seen = {box->icon(), box->textFormat(), box->text(), box->windowTitle()};
            details = box->detailedText();
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            QAbstractButton* answer = box->button(button);
            // This is the row just below the button, so a value no greater than the screen's
            // bottom puts the whole button on the screen.
            answerBottom = answer->mapToGlobal(QPoint(0, answer->height())).y();
            answered = true;
            answer->click();
        });
        m_poll.start(10);
    }
    // Runs the event loop until a box is answered and gives false after 20 seconds without one.
    // Needed where the box comes after the action has returned; a call that blocks on its box
    // needs no wait.
    bool waitForAnswer()
    {
        return QTest::qWaitFor([this] { return answered; }, 20000);
    }

    SeenBox seen;
    QString details;
    QRect frame;
    QRect screen;
    int answerBottom = 0;
    bool answered = false;

private:
    QTimer m_poll;
};

} // namespace

// Texts from a server are shown as they are: no markup is rendered and the
// carriage returns break lines.
TEST(OnlineDialogs, ShowServerTextsAsPlainText)
{
    QWidget window;
    QtOnlineDialogs dialogs(&window);
    const QString text = "New version available\rVersion <b>2.8.4</b>\r\r<a href='x'>y</a>";
    const QString shown = "New version available\nVersion <b>2.8.4</b>\n\n<a href='x'>y</a>";
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        SeenBox seen;
        answerNextBox(seen, button);
        // Returns once the box is closed, with true for Yes and false for No.
        EXPECT_EQ(dialogs.askYesNo(text, QString()), button == QMessageBox::Yes);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.text, shown);
    }
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    dialogs.inform("There's no new version available");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.text, "There's no new version available");
    answerNextBox(seen, QMessageBox::Ok);
    dialogs.showError("'<i>x</i>' is not a valid integer value", QString());
    // seen still holds the Information box unless the new one was answered, so this also shows
    // that an error box came up.
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.format, Qt::PlainText);
}

// The details go in the box's detail area, lines broken as in the text; a
// box without details has none.
TEST(OnlineDialogs, DetailsGoInTheDetailArea)
{
    QWidget window;
    QtOnlineDialogs dialogs(&window);
    // Each case shows one box and gives the details expected in it. In the question, "a\rb\r" has
    // to become "a\nb\n", the closing break included.
    const struct
    {
        const char* name;
        std::function<void()> show;
        QString details;
    } cases[] = {
        {"question", [&] { dialogs.askYesNo("New version available", "a\rb\r"); }, "a\nb\n"},
        {"error", [&] { dialogs.showError("Cannot retrieve", "HTTP status 404"); },
         "HTTP status 404"},
        {"error without", [&] { dialogs.showError("Cannot retrieve", ""); }, ""},
    };
    for (const auto& c : cases) {
        // The question's details alone start with 'a', and its box has Yes and No; the error boxes
        // have Ok. A new case must fit this choice.
        BoxAnswerer answerer(c.details.startsWith('a') ? QMessageBox::No : QMessageBox::Ok);
        c.show();
        // No wait is needed: show() came back, so its box has been closed.
        ASSERT_TRUE(answerer.answered) << c.name;
        EXPECT_EQ(answerer.details, c.details) << c.name;
    }
}

struct Menu : ::testing::Test
{
    // The tests talk to 127.0.0.1 directly, whatever proxy the machine has.
    void SetUp() override
    {
        // These are removed for the whole test process and not put back. HTTP_PROXY is not among
        // them because libcurl reads that name in lower case only.
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    // menu is declared last and so destroyed first, while the actions, the window and the list it
    // points to still exist.
    TestDir data;
    QWidget window;
    QAction check{"Check for a new version..."}, website{"Website..."}, contact{"Contact..."},
        donate{"Donate..."}, effects{"Check for new effect..."}, about{"About..."};
    QStringList opened;
    std::unique_ptr<OnlineMenu> menu;
    // Called by each test rather than by SetUp, so that a test can set the environment first. The
    // red window icon is what the About test later looks for in the box.
    void make()
    {
        QPixmap logo(32, 32);
        logo.fill(Qt::red);
        window.setWindowIcon(QIcon(logo));
        menu = std::make_unique<OnlineMenu>(
            OnlineMenu::Actions{&check, &website, &contact, &donate, &effects, &about},
            data.path() + "/", std::make_unique<RecordingOpener>(&opened), &window);
    }
};

TEST_F(Menu, AFailedCheckShowsTheErrorBoxWithItsCause)
{
    RefusingPort refusing;
    // The menu takes the address while it is made: the variable is removed again before the check
    // starts, and later tests do not find it.
    qputenv("ZINTARA_UPDATE_URL", refusing.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    BoxAnswerer answerer(QMessageBox::Ok);
    check.trigger();
    ASSERT_TRUE(answerer.waitForAnswer());
    EXPECT_EQ(answerer.seen.icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.seen.text, "Cannot retrieve information from internet");
    EXPECT_TRUE(answerer.details.startsWith("Failed to connect to 127.0.0.1"))
        << answerer.details.toStdString();
    EXPECT_EQ(answerer.seen.title, QApplication::applicationDisplayName());
    // The box is answered a little before the check is over, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->commands().checking(); }));
    EXPECT_TRUE(window.findChildren<QProgressDialog*>().isEmpty()) << "the wait note is gone";
}

TEST_F(Menu, ANewerReleaseAskedAndYesOpensTheDownloadPage)
{
    // The first line of the reply holds the version and its date, parted by a semicolon; both turn
    // up in the question below.
    LocalHttpServer server({LocalHttpServer::Behaviour::Answer, "200 OK", "2.8.4;2026-12-24\n"});
    qputenv("ZINTARA_UPDATE_URL", server.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    BoxAnswerer answerer(QMessageBox::Yes);
    check.trigger();
    ASSERT_TRUE(answerer.waitForAnswer());
    EXPECT_EQ(answerer.seen.icon, QMessageBox::Question);
    EXPECT_TRUE(answerer.seen.text.startsWith(
        "New version available\nVersion 2.8.4 updated on 2026-12-24"));
    // Comparing the whole list also shows that nothing but the download page was opened.
    EXPECT_EQ(opened, QStringList{StoredLinks::unscrambled(Link::DownloadPage)});
}

// Twenty thousand note lines: the box stays on the screen, its buttons
// within reach, and the notes are in its scrolling detail area.
TEST_F(Menu, ManyNoteLinesMakeNoBoxTallerThanTheScreen)
{
    QByteArray body = "2.8.4;2026-12-24";
    // Each note adds one line break, and the first line has none of its own: 20000 breaks in all,
    // the number counted in the details at the end.
    for (int i = 0; i < 20000; ++i)
        body += "\nn";
    LocalHttpServer server({LocalHttpServer::Behaviour::Answer, "200 OK", body});
    qputenv("ZINTARA_UPDATE_URL", server.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    BoxAnswerer answerer(QMessageBox::No);
    check.trigger();
    ASSERT_TRUE(answerer.waitForAnswer());
    // The whole text is compared, so a note line that found its way into it would fail the test.
    EXPECT_EQ(answerer.seen.text, "New version available\nVersion 2.8.4 updated on "
                                  "2026-12-24\n\nDo you want to download a new version ?");
    EXPECT_LE(answerer.frame.height(), answerer.screen.height());
    EXPECT_LE(answerer.answerBottom, answerer.screen.bottom());
    EXPECT_EQ(answerer.details.count('\n'), 20000);
}

// While a server trickles, the window's event loop goes on: timers run, the
// wait note comes up modal over the window, and its Cancel ends the check
// without a box.
TEST_F(Menu, TheWindowRunsWhileTheCheckWaitsAndCancelEndsIt)
{
    LocalHttpServer::Reply trickle{LocalHttpServer::Behaviour::Trickle, "200 OK",
                                   "2.8.4;d\n" + QByteArray(400, 'n')};
    LocalHttpServer server(trickle);
    qputenv("ZINTARA_UPDATE_URL", server.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    window.show();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    // A box would end a check that blocked the window; none may come.
    BoxAnswerer noBox(QMessageBox::No);
    check.trigger();
    // trigger() has returned and the check is still under way, so it did not block.
    ASSERT_TRUE(menu->commands().checking());
    QProgressDialog* wait = nullptr;
    // The note may come up later than the check starts, so each turn of the loop looks for it
    // again and keeps the pointer for the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto notes = window.findChildren<QProgressDialog*>();
        wait = notes.isEmpty() ? nullptr : notes[0];
        return wait && wait->isVisible();
    }));
    // Eleven ticks of 10 ms make about 110 ms. The note must therefore come up with some delay:
    // one shown at once would fail here too.
    EXPECT_GT(ticks, 10) << "timers ran while the check waited";
    EXPECT_TRUE(menu->commands().checking());
    EXPECT_TRUE(wait->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), wait);
    auto* cancel = wait->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // The note may be gone after this click, so neither wait nor cancel is used again.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->commands().checking(); }, 5000));
    // The server has to see the connection end: hiding the note while the transfer went on would
    // not do.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; }, 5000));
    // Gives a late box about ten polls to be seen. The answerer passes over the wait note, which
    // is modal too but not a QMessageBox.
    QTest::qWait(100);
    EXPECT_FALSE(noBox.answered) << "a cancelled check shows nothing";
}

// The window can go while a check waits: the check ends with it.
TEST_F(Menu, ACheckUnderWayEndsWithTheMenu)
{
    LocalHttpServer server(
        {LocalHttpServer::Behaviour::Trickle, "200 OK", "2.8.4;d\n" + QByteArray(400, 'n')});
    qputenv("ZINTARA_UPDATE_URL", server.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    check.trigger();
    // Waits until the request has arrived, so that the menu goes while a connection is open for
    // the server to lose.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }));
    menu.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; }, 5000));
    // The window is still there, so a note left for it to free as its parent would be found here.
    EXPECT_TRUE(window.findChildren<QProgressDialog*>().isEmpty());
}

TEST_F(Menu, TheLinkCommandsOpenTheirAddresses)
{
    make();
    for (QAction* action : {&website, &effects, &donate, &contact})
        action->trigger();
    EXPECT_EQ(opened, QStringList({StoredLinks::unscrambled(Link::WebSite),
                                   StoredLinks::unscrambled(Link::EffectsPage),
                                   StoredLinks::unscrambled(Link::DonationPage),
                                   "mailto:" + StoredLinks::unscrambled(Link::SupportAddress)}));
}

TEST_F(Menu, ALinkNoProgramOpensIsNamedInTheErrorBox)
{
    // Built here because make() passes the opener that notes links, and this test needs the one
    // that throws.
    menu = std::make_unique<OnlineMenu>(
        OnlineMenu::Actions{&check, &website, &contact, &donate, &effects, &about},
        data.path() + "/", std::make_unique<RefusingOpener>(), &window);
    const QString site = StoredLinks::unscrambled(Link::WebSite);
    const QString mail = StoredLinks::unscrambled(Link::SupportAddress);
    // The contact text names the bare address, although the link given to the opener starts with
    // mailto:.
    for (const auto& [action, text] :
         {std::pair{&website,
                    "Cannot open " + site + ": no program on this desktop opens web pages"},
          std::pair{&contact,
                    "Cannot open " + mail + ": no program on this desktop opens mail addresses"}}) {
        // A new answerer for each action, since one answers a single box.
        BoxAnswerer answerer(QMessageBox::Ok);
        action->trigger();
        ASSERT_TRUE(answerer.waitForAnswer()) << text.toStdString();
        EXPECT_EQ(answerer.seen.icon, QMessageBox::Critical);
        EXPECT_EQ(answerer.seen.text, text);
    }
}

TEST_F(Menu, AboutShowsTheBoxModallyWithTheWindowsIcon)
{
    make();
    QString title;
    bool modal = false;
    bool logoShown = false;
    // about.trigger() blocks while the box is open, so the look at it is queued beforehand and
    // runs in the box's own loop. The click on the logo closes the box and lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        modal = box->isModal();
        auto* image = box->findChild<QLabel*>("Image1");
        // The window's icon is red all over and 32 pixels wide, so its middle at 16, 16 shows
        // whether the box took it.
        logoShown = image && image->pixmap().toImage().pixelColor(16, 16) == QColor(Qt::red);
        QTest::mouseClick(image, Qt::LeftButton);
    });
    about.trigger();
    EXPECT_EQ(title, "About Zintara " ZINTARA_VERSION);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(logoShown);
    EXPECT_TRUE(window.findChildren<AboutDialog*>().isEmpty()) << "freed after it closed";
}
