#include "online/OnlineMenu.h"

#include "LocalHttpServer.h"
#include "TestFiles.h"
#include "online/QtOnlineDialogs.h"
#include "online/StoredLinks.h"
#include "online/TformAbout.h"
#include "platform/LinkOpener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct RecordingOpener : LinkOpener
{
    QStringList* opened;
    explicit RecordingOpener(QStringList* list) : opened(list) {}
    void open(const QString& link) override { *opened << link; }
};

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
    QTimer::singleShot(0, [&seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->icon(), box->textFormat(), box->text(), box->windowTitle()};
        box->button(button)->click();
    });
}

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
        EXPECT_EQ(dialogs.askYesNo(text), button == QMessageBox::Yes);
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
    dialogs.showError("'<i>x</i>' is not a valid integer value");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.format, Qt::PlainText);
}

struct Menu : ::testing::Test
{
    // The tests talk to 127.0.0.1 directly, whatever proxy the machine has.
    void SetUp() override
    {
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    TestDir data;
    QWidget window;
    QAction check{"Check for a new version..."}, website{"Website..."}, contact{"Contact..."},
        donate{"Donate..."}, effects{"Check for new effect..."}, about{"About..."};
    QStringList opened;
    std::unique_ptr<OnlineMenu> menu;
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

TEST_F(Menu, AFailedCheckShowsTheErrorBoxInsideTheCommand)
{
    RefusingPort refusing;
    qputenv("ZINTARA_UPDATE_URL", refusing.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    check.trigger();
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text, "Cannot retrieve information from internet");
    EXPECT_EQ(seen.title, QApplication::applicationDisplayName());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
}

TEST_F(Menu, ANewerReleaseAskedAndYesOpensTheDownloadPage)
{
    LocalHttpServer server({LocalHttpServer::Behaviour::Answer, "200 OK", "2.8.4;2026-12-24\n"});
    qputenv("ZINTARA_UPDATE_URL", server.url().toUtf8());
    make();
    qunsetenv("ZINTARA_UPDATE_URL");
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Yes);
    check.trigger();
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_TRUE(seen.text.startsWith("New version available\nVersion 2.8.4 updated on 2026-12-24"));
    EXPECT_EQ(opened, QStringList{StoredLinks::unscrambled(Link::DownloadPage)});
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

TEST_F(Menu, AboutShowsTheBoxModallyWithTheWindowsIcon)
{
    make();
    QString title;
    bool modal = false;
    bool logoShown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TformAbout*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        modal = box->isModal();
        auto* image = box->findChild<QLabel*>("Image1");
        logoShown = image && image->pixmap().toImage().pixelColor(16, 16) == QColor(Qt::red);
        QTest::mouseClick(image, Qt::LeftButton);
    });
    about.trigger();
    EXPECT_EQ(title, "About Zintara 2.8.3");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(logoShown);
    EXPECT_TRUE(window.findChildren<TformAbout*>().isEmpty()) << "freed after it closed";
}
