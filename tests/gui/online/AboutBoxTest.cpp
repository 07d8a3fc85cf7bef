/*
 * Shows the About box with a plain green logo and a link opener made for the test, then clicks its
 * parts and checks what follows. A click on a link goes from the label through the box to the
 * opener, which either notes the link or throws. Links leave the box open, while its background
 * and the logo close it. When the opener throws, a message box comes up inside the click, and a
 * timer has to answer it before the test can go on.
 */
#include "common/Version.h"
#include "common/ZintaraError.h"
#include "online/StoredLinks.h"
#include "onlineui/AboutDialog.h"
#include "platform/LinkOpener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Notes the links in the order they are opened, so one comparison shows which were opened and that
// no others were.
struct RecordingOpener : LinkOpener
{
    QStringList opened;
    void open(const QString& link) override { opened << link; }
};

// Filled with real pixels, so that the picture the box makes of it is not null.
QIcon logo()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

// Fails as the desktop's opener does when no program takes the link.
struct RefusingOpener : LinkOpener
{
    void open(const QString& link) override { throw ZintaraError(LinkOpener::failureText(link)); }
};

// Keeps an opener and a box that uses it together. The constructor waits until the box is on the
// screen, so a test finds its geometry and visibility settled from its first line.
template <class Opener> struct ShownBoxWith
{
    Opener opener;
    // Declared after opener, which it uses: members are built in this order and destroyed in
    // reverse, so the opener outlives the box.
    AboutDialog box{logo(), opener};
    ShownBoxWith()
    {
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    // Looks a child up by object name and type. A missing part, or one of another type, is
    // reported by name and comes back as null; the test is not stopped here.
    template <class T = QLabel> T* part(const char* name)
    {
        T* found = box.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks the middle when no point is given. QPoint(0, 0) counts as null too, so a click asked
    // for at the very corner also lands in the middle.
    void click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
};

using ShownBox = ShownBoxWith<RecordingOpener>;

} // namespace

TEST(AboutBox, ShowsTheProgramItsAddressesAndAcknowledgements)
{
    ShownBox s;
    EXPECT_EQ(s.box.windowTitle(), "About Zintara " ZINTARA_VERSION);
    EXPECT_EQ(s.box.minimumSize(), s.box.maximumSize()) << "a fixed frame";
    EXPECT_EQ(s.box.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(s.part("Image1")->pixmap().isNull());
    EXPECT_EQ(s.part("Label8")->text(), "Website");
    EXPECT_EQ(s.part("lblMail")->text(), "Support");
    EXPECT_TRUE(s.part("Label8")->font().bold());
    EXPECT_EQ(s.part("lblWebInfo")->text(), StoredLinks::unscrambled(Link::WebSite));
    EXPECT_EQ(s.part("lblMailInfo")->text(), StoredLinks::unscrambled(Link::SupportAddress));
    for (const char* name : {"lblWebInfo", "lblMailInfo"}) {
        QLabel* link = s.part(name);
        EXPECT_TRUE(link->font().underline()) << name;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(92, 131, 208)) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    EXPECT_EQ(s.part("Image2")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(s.part("Image2")->pixmap().isNull());

    auto* memo = s.part<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    for (const char* library : {"Qt 6", "libjpeg-turbo", "SQLite", "libcurl", "libxcb"})
        EXPECT_TRUE(memo->toPlainText().contains(QString::fromLatin1(library))) << library;
    for (const char* licence : {"Lesser General Public License", "IJG", "BSD", "public domain",
                                "curl License", "MIT/X11"})
        EXPECT_TRUE(memo->toPlainText().contains(QString::fromLatin1(licence))) << licence;

    QLabel* bar = s.part("Panel1");
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(bar->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Both bottoms are top + height - 1, so equal values mean that the bar ends on the box's last
    // row.
    EXPECT_EQ(bar->geometry().bottom(), s.box.rect().bottom());
}

TEST(AboutBox, TheLinksOpenTheirAddressesAndLeaveTheBoxOpen)
{
    ShownBox s;
    s.click(s.part("lblWebInfo"));
    s.click(s.part("lblMailInfo"));
    s.click(s.part("Image2"));
    // Neither a plain label nor the acknowledgements close the box.
    s.click(s.part("Label8"));
    s.click(s.part("Panel1"));
    // A scroll area gets its mouse events through its viewport, so the click goes there.
    s.click(s.part<QPlainTextEdit>("Memo1")->viewport());
    // Six clicks give three links, in click order. The mail address is opened with mailto: in
    // front, which its label does not show.
    EXPECT_EQ(s.opener.opened,
              QStringList({StoredLinks::unscrambled(Link::WebSite),
                           "mailto:" + StoredLinks::unscrambled(Link::SupportAddress),
                           StoredLinks::unscrambled(Link::DonationPage)}));
    EXPECT_TRUE(s.box.isVisible());
}

TEST(AboutBox, AClickOnTheBackgroundOrTheLogoClosesIt)
{
    {
        ShownBox s;
        // The margin left of the acknowledgements is the box's own background.
        const QPoint margin(4, s.part<QPlainTextEdit>("Memo1")->geometry().center().y());
        // Makes sure the point is background: a child reaching to x = 4 at this height would be
        // found here.
        ASSERT_EQ(s.box.childAt(margin), nullptr);
        s.click(&s.box, margin);
        EXPECT_FALSE(s.box.isVisible());
        EXPECT_TRUE(s.opener.opened.isEmpty());
    }
    {
        ShownBox s;
        s.click(s.part("Image1"));
        EXPECT_FALSE(s.box.isVisible());
    }
}

TEST(AboutBox, IsCentredOnTheScreen)
{
    ShownBox s;
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Within the frame the platform adds around it.
    const QPoint offset = s.box.geometry().center() - screen.center();
    // geometry() leaves the frame out. With a title bar of 30 pixels and no lower border, a
    // centred frame puts this centre 15 pixels low, hence the wider limit for y.
    EXPECT_LE(std::abs(offset.x()), 10);
    EXPECT_LE(std::abs(offset.y()), 30);
}

TEST(AboutBox, ALinkNoProgramOpensShowsTheErrorBoxAndTheBoxStays)
{
    ShownBoxWith<RefusingOpener> s;
    QStringList seen;
    QTimer answer;
    // The error box runs its own event loop inside the click, so a timer must answer it. It goes
    // on ticking after the first answer because the second link brings up another box.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);
    s.click(s.part("lblWebInfo"));
    s.click(s.part("lblMailInfo"));
    EXPECT_EQ(seen, QStringList({LinkOpener::failureText(StoredLinks::unscrambled(Link::WebSite)),
                                 LinkOpener::failureText(
                                     "mailto:" + StoredLinks::unscrambled(Link::SupportAddress))}));
    // value(1) gives an empty string if there was no second box, so the check fails instead of
    // reading past the end.
    EXPECT_TRUE(seen.value(1).contains(StoredLinks::unscrambled(Link::SupportAddress) +
                                       ": no program on this desktop opens mail addresses"));
    EXPECT_TRUE(s.box.isVisible());
}
