#include "previewui/FullPreviewWindow.h"

#include "TestFiles.h"
#include "imagelist/rows/ImageTree.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Three flat pictures, red, green and blue, and a full preview over them
// opened on the second.
struct Preview
{
    TestDir dir;
    ImageTree rows;
    Settings options;
    QStringList chosen;
    QPointer<FullPreviewWindow> window;
    std::unique_ptr<QSignalSpy> shown;

    Preview()
    {
        for (const auto& [name, colour] : {std::pair{"red.png", qRgb(255, 0, 0)},
                                           std::pair{"green.png", qRgb(0, 255, 0)},
                                           std::pair{"blue.png", qRgb(0, 0, 255)}})
            add(QString::fromLatin1(name), colour);
        window = new FullPreviewWindow(
            {rows, options, [] { return nullptr; },
             [this](const ImageNode& row) { chosen << row.entry().FileName.section('/', -1); }},
            rows.root()->child(1), QGuiApplication::primaryScreen());
        shown = std::make_unique<QSignalSpy>(window.data(), &FullPreviewWindow::shown);
        window->open();
    }
    ~Preview() { delete window.data(); }

    void add(const QString& name, QRgb colour)
    {
        ImageEntry e;
        e.FileName = dir.file(name);
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(e.FileName, "PNG"));
        e.FileSize = 100;
        e.Width = 80;
        e.Height = 60;
        rows.appendRow(nullptr, e);
    }

    // The centre of the picture shown, after the steps so far have settled.
    uint32_t centre()
    {
        if (shown->isEmpty()) {
            EXPECT_TRUE(shown->wait(2000));
        }
        shown->clear();
        const Bitmap32& p = window->picture();
        if (p.isEmpty())
            return 0xFFFFFFFFu;
        return p.pixel(p.width() / 2, p.height() / 2) & 0xFFFFFFu;
    }
    void key(Qt::Key key) { QTest::keyClick(window.data(), key); }
    void wheel(int delta)
    {
        const QPointF at(10, 10);
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.data(), &event);
    }
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
};

constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu;

} // namespace

TEST(FullPreviewWindow, CoversTheScreenWithTheRowsPictureFitted)
{
    Preview p;
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(p.window->isFullScreen());
    EXPECT_EQ(p.window->geometry(), screen->geometry());
    EXPECT_EQ(p.window->windowTitle(), "Full Preview");
    EXPECT_EQ(p.centre(), kGreen);
    // A small picture is enlarged to the screen's height or width.
    const QSize fitted =
        FullPreviewNavigator::fittedSize({80, 60}, screen->geometry().size());
    EXPECT_EQ(QSize(p.window->picture().width(), p.window->picture().height()), fitted);
    EXPECT_EQ(p.window->pictureRect().center(), p.window->rect().center());
    EXPECT_TRUE(p.window->captionShown());
}

TEST(FullPreviewWindow, ArrowsAndTheWheelWalkTheRowsAndWrap)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    const struct
    {
        const char* step;
        uint32_t colour;
    } steps[] = {{"right", kBlue},  {"right", kRed},  {"left", kBlue},  {"left", kGreen},
                 {"left", kRed},    {"down", kGreen}, {"down", kBlue},  {"up", kGreen},
                 {"up2", kBlue}};
    for (const auto& s : steps) {
        const QByteArray step(s.step);
        if (step == "right")
            p.key(Qt::Key_Right);
        else if (step == "left")
            p.key(Qt::Key_Left);
        else if (step == "down")
            p.wheel(-120);
        else if (step == "up")
            p.wheel(120);
        else // two notches in one turn: two rows back
            p.wheel(240);
        EXPECT_EQ(p.centre(), s.colour) << s.step;
    }
    // Half notches add up to one.
    p.wheel(-60);
    EXPECT_FALSE(p.shown->wait(300));
    p.wheel(-60);
    EXPECT_EQ(p.centre(), kRed);
    EXPECT_TRUE(p.chosen.isEmpty());
}

TEST(FullPreviewWindow, ManyStepsLoadOnlyTheRowTheyStopAt)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    for (int i = 0; i < 4; ++i)
        p.key(Qt::Key_Right);
    EXPECT_EQ(p.centre(), kBlue);
    EXPECT_FALSE(p.shown->wait(200));
}

TEST(FullPreviewWindow, ReturnSetsTheShownRowAndEscapeCloses)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    p.key(Qt::Key_Right);
    // Straight away, before the step has been loaded: what is set is what
    // is then seen.
    p.key(Qt::Key_Return);
    EXPECT_EQ(p.chosen, QStringList{"blue.png"});
    EXPECT_EQ(p.window->picture().pixel(0, 0) & 0xFFFFFFu, kBlue);
    EXPECT_TRUE(p.window->captionLine()->text().startsWith("Set as wallpaper: blue.png"));
    EXPECT_FALSE(p.closed());
    p.key(Qt::Key_Enter);
    EXPECT_EQ(p.chosen, QStringList({"blue.png", "blue.png"}));

    p.key(Qt::Key_Escape);
    EXPECT_TRUE(p.closed());
}

TEST(FullPreviewWindow, AClickClosesButNotTheEndOfTheClickThatOpenedIt)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    QTest::mouseRelease(p.window.data(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(p.closed());
    QTest::mouseClick(p.window.data(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(p.closed());
}

TEST(FullPreviewWindow, TheCornerLineNamesThePictureAndFades)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    QLabel* line = p.window->captionLine();
    EXPECT_EQ(line->text(), "green.png   80x60   100 Byte");
    EXPECT_TRUE(p.window->captionShown());
    const QRect corner = line->geometry();
    EXPECT_LT(corner.left(), p.window->width() / 4);
    EXPECT_GT(corner.top(), p.window->height() * 3 / 4);
    EXPECT_LE(corner.bottom(), p.window->height());
    QTest::qWait(FullPreviewWindow::kCaptionMs - 500);
    EXPECT_TRUE(p.window->captionShown());
    QTRY_VERIFY_WITH_TIMEOUT(!p.window->captionShown(), 2000);

    // A step shows it again.
    p.key(Qt::Key_Left);
    EXPECT_EQ(p.centre(), kRed);
    EXPECT_TRUE(p.window->captionShown());
    EXPECT_EQ(line->text(), "red.png   80x60   100 Byte");
}

TEST(FullPreviewWindow, APictureThatCannotLoadIsToldAndTheLineStays)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    QFile::remove(p.rows.root()->child(2)->entry().FileName);
    p.key(Qt::Key_Right);
    EXPECT_EQ(p.centre(), 0xFFFFFFFFu);
    EXPECT_EQ(p.window->captionLine()->text(), "blue.png   80x60   100 Byte   Cannot load image");
    p.key(Qt::Key_Return);
    EXPECT_TRUE(p.chosen.isEmpty());
    QTest::qWait(FullPreviewWindow::kCaptionMs + FullPreviewWindow::kFadeMs + 300);
    EXPECT_TRUE(p.window->captionShown());
    p.key(Qt::Key_Right);
    EXPECT_EQ(p.centre(), kRed);
}

TEST(FullPreviewWindow, FollowsTheRowsAndClosesWithTheLastOne)
{
    Preview p;
    ASSERT_EQ(p.centre(), kGreen);
    p.rows.removeRow(p.rows.root()->child(1));
    EXPECT_EQ(p.centre(), kBlue);
    p.rows.clear();
    QTRY_VERIFY_WITH_TIMEOUT(p.closed(), 2000);
}
