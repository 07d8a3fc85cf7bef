#include "E2e.h"
#include "common/Version.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageTree.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <utility>

// Effect modules that crash, abort, throw, never return or write past their
// target, met by the real program on every road an effect takes: the start-up
// change, "Next" from the list's menu and from the hot key, the thumbnails
// and the preview. Each fault reaches the user, naming the module and proc,
// and the program runs on with its list as it was.
using namespace e2e;

namespace {

struct Fault
{
    const char* proc;
    const char* message;
    // The picture size the list records for the faulty row.
    QSize recorded;
};

// A module that does not return is given up after ZINTARA_EFFECT_TIME_LIMIT.
const Fault kFaults[] = {
    {"Segfault", "faulty (Segfault) stopped unexpectedly (segmentation fault)", {64, 48}},
    {"Abort", "faulty (Abort) stopped unexpectedly (aborted)", {64, 48}},
    {"Throw", "faulty (Throw) stopped unexpectedly (C++ exception: boom)", {64, 48}},
    {"Loop", "faulty (Loop) did not finish within 1 s", {64, 48}},
    // Fills as many pixels as the list records, into a target that has the
    // size of the 64 x 48 picture.
    {"Overrun", "faulty (Overrun) stopped unexpectedly (segmentation fault)", {30000, 30000}},
};

// The first row's picture, which "Fine" inverts, and the faulty second row's.
constexpr uint32_t kFineColour = 0x00ff00;
constexpr uint32_t kFaultyColour = 0x0000ff;

// The program and its effect host copied into a folder of their own with the
// faulty module in "plugin" beside them, where the program looks for modules.
// libkproc comes along: the copies look for it beside themselves, as in the
// installed layout.
QString programWithFaultyModule()
{
    static const TestDir dir;
    static const QString program = [] {
        const QString build = QStringLiteral(ZINTARA_BINARY_DIR "/");
        QDir().mkpath(dir.file("plugin"));
        for (const char* name : {"zintara", "zintara-effects", "libkproc.so"})
            EXPECT_TRUE(QFile::copy(build + name, dir.file(name))) << name;
        EXPECT_TRUE(QFile::copy(build + "test-modules/faulty.zfp", dir.file("plugin/faulty.zfp")));
        return dir.file("zintara");
    }();
    return program;
}

// Two rows: "Fine" first, the fault second; the first is the current one.
void prepare(TempUser& user, const Fault& fault)
{
    user.setVariable("ZINTARA_EFFECT_TIME_LIMIT", "1");
    writeList(user, {{kFineColour, {"faulty", "Fine", ""}},
                     {kFaultyColour, {"faulty", fault.proc, ""}, fault.recorded}});
}

QString listPath(const TempUser& user)
{
    return user.dataFolder() + "imageList.zil";
}

// The rows of the list file. An exit writes the cache keys of the thumbnails
// it made, which the next start resets, and the rows the user selected:
// neither is part of the list's content.
QByteArray listContent(const TempUser& user)
{
    ListFileReader::Result list = ListFileReader::read(TestDir::read(listPath(user)));
    if (!list.ok())
        return "unreadable: " + list.error.toUtf8();
    list.rows.forEachRow([&list](ImageNode& row) {
        list.rows.setImageId(&row, -1);
        row.setSelected(false);
    });
    return ListFileWriter::write(list.rows).toHex();
}

int savedPosition(const TempUser& user)
{
    Settings o;
    o.loadFromFile(user.dataFolder() + "config.ini");
    return o.currentImageNum;
}

std::vector<uint32_t> errorBoxes(XWatcher& x, qint64 pid)
{
    std::vector<uint32_t> boxes;
    for (uint32_t w : x.findWindows("Zintara"))
        if (x.title(w) == "Zintara" && x.windowPid(w) == pid)
            boxes.push_back(w);
    return boxes;
}

QString screenshot(const QImage& image, const QString& name)
{
    const QString path = QStringLiteral(ZINTARA_BINARY_DIR "/screenshots/") + name + ".png";
    QDir().mkpath(QStringLiteral(ZINTARA_BINARY_DIR "/screenshots"));
    image.save(path);
    return path;
}

// A grab of a window once two in a row agree: it has been painted.
QImage settledGrab(uint32_t window)
{
    QImage last;
    QImage now;
    waitFor([&] {
        last = std::exchange(now, grabWindow(window));
        return !now.isNull() && now == last;
    });
    return now;
}

// The error box of the program says text: it looks exactly like a box with
// that text made here, with the same toolkit, fonts and display. The box is
// closed after.
::testing::AssertionResult errorBoxSays(XWatcher& x, qint64 pid, const QString& text,
                                        const QString& name)
{
    uint32_t box = 0;
    if (!waitFor(
            [&] {
                const std::vector<uint32_t> boxes = errorBoxes(x, pid);
                box = boxes.empty() ? 0 : boxes.front();
                return box != 0;
            },
            20000))
        return ::testing::AssertionFailure() << "no error box";

    QMessageBox reference(QMessageBox::Critical, QStringLiteral("Zintara"), text, QMessageBox::Ok);
    reference.show();
    const QString referenceId = QString::number(reference.winId());
    run("xdotool", {"windowfocus", "--sync", referenceId});
    waitFor([&] { return reference.isActiveWindow(); });
    const QImage expected = settledGrab(uint32_t(reference.winId()));
    reference.hide();
    if (expected.isNull())
        return ::testing::AssertionFailure() << "the box made here cannot be read";

    const QString id = QString::number(box);
    run("xdotool", {"windowfocus", "--sync", id});
    QImage shown;
    const bool same = waitFor([&] { return (shown = grabWindow(box)) == expected; }, 5000);
    run("xdotool", {"windowfocus", "--sync", id});
    run("xdotool", {"key", "--clearmodifiers", "Return"});
    if (!waitFor([&] { return errorBoxes(x, pid).empty(); }))
        return ::testing::AssertionFailure() << "the error box stays";
    if (!same)
        return ::testing::AssertionFailure()
               << "the error box differs from one saying \"" << text.toStdString() << "\": see "
               << screenshot(shown, name + "-shown").toStdString() << " and "
               << screenshot(expected, name + "-expected").toStdString();
    return ::testing::AssertionSuccess();
}

uint32_t waitForMainWindow(XWatcher& x, const TempUser& user, qint64 pid)
{
    const QString title = "Zintara " ZINTARA_VERSION " [" + listPath(user) + "]";
    uint32_t found = 0;
    waitFor([&] {
        for (uint32_t w : x.findWindows(title))
            if (x.windowPid(w) == pid)
                found = w;
        return found != 0;
    });
    return found;
}

int visibleProgramWindows()
{
    QByteArray out;
    run("xdotool", {"search", "--onlyvisible", "--class", "zintara"}, &out);
    return int(out.count('\n'));
}

} // namespace

TEST(EffectFaultsE2e, TheStartUpChangeReportsTheFaultAndEndsAsAfterAnyFailedChange)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.proc);
        TempUser user;
        prepare(user, fault);
        const QByteArray list = TestDir::read(listPath(user));
        const uint32_t desktop = backgroundCentre();
        XWatcher x;
        Zintara z(user, {"-2"}, programWithFaultyModule());
        EXPECT_TRUE(errorBoxSays(x, z.pid(), QString::fromLatin1(fault.message),
                                 QStringLiteral("fault-start-%1").arg(fault.proc)))
            << z.output().constData();
        ASSERT_TRUE(z.waitForExit(15000));
        // No wallpaper was set: a script that ran "-2" learns it from the status.
        EXPECT_EQ(z.exitCode(), 1) << z.output().constData();
        // The change did not happen: the desktop and the current row stay.
        EXPECT_EQ(backgroundCentre(), desktop);
        EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
        EXPECT_EQ(savedPosition(user), 0);
        EXPECT_EQ(TestDir::read(listPath(user)), list);
    }
}

TEST(EffectFaultsE2e, MenuHotKeyThumbnailAndPreviewReportTheFaultAndTheProgramRunsOn)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.proc);
        TempUser user;
        prepare(user, fault);
        const QByteArray list = listContent(user);
        XWatcher x;
        Zintara z(user, {}, programWithFaultyModule());
        const uint32_t window = waitForMainWindow(x, user, z.pid());
        ASSERT_NE(window, 0u) << z.output().constData();

        // With "Apply effect" on (the default) the faulty row's thumbnail is
        // drawn without its effect under the red mark; the fine row's
        // thumbnail shows its effect, also from the host started after the
        // fault.
        QImage shot;
        QRect fine, faulty, mark;
        const bool painted = waitFor(
            [&] {
                shot = grabWindow(window);
                const QRect rows(0, 60, shot.width() - 226, shot.height() - 60);
                fine = colourBox(shot, rows, kFineColour ^ 0xffffff);
                faulty = colourBox(shot, rows, kFaultyColour);
                mark = colourBox(shot, rows, 0xff0000);
                return fine.size() == QSize(64, 48) && faulty.size() == QSize(64, 48) &&
                       mark.size() == QSize(20, 20);
            },
            20000);
        if (!painted) {
            const QString saved = screenshot(shot, QStringLiteral("fault-list-%1").arg(fault.proc));
            ADD_FAILURE() << "fine " << fine.width() << "x" << fine.height() << ", faulty "
                          << faulty.width() << "x" << faulty.height() << ", mark " << mark.width()
                          << "x" << mark.height() << "; see " << saved.toStdString();
        }
        // The mark is the top-left corner of the faulty row's cell, in which
        // the thumbnail is centred 2 pixels further right and down.
        EXPECT_EQ(mark.topLeft(), faulty.topLeft() - QPoint(30, 23));

        // "Next" from the list's menu, opened on the fine row: the faulty row
        // comes next.
        const int before = visibleProgramWindows();
        const QPoint onFine = fine.center();
        ASSERT_EQ(run("xdotool",
                      {"mousemove", "--window", QString::number(window),
                       QString::number(onFine.x()), QString::number(onFine.y()), "click", "3"}),
                  0);
        ASSERT_TRUE(waitFor([&] { return visibleProgramWindows() > before; }));
        // "Set as wallpaper", its first entry "Current", then "Next".
        ASSERT_EQ(run("xdotool", {"key", "--delay", "50", "Down", "Right", "Down", "Return"}), 0);
        EXPECT_TRUE(errorBoxSays(x, z.pid(), QString::fromLatin1(fault.message),
                                 QStringLiteral("fault-menu-%1").arg(fault.proc)))
            << "from the menu; " << z.output().constData();
        ASSERT_TRUE(z.running());

        // The hot key for "Next".
        ASSERT_EQ(run("xdotool", {"key", "super+ctrl+x"}), 0);
        EXPECT_TRUE(errorBoxSays(x, z.pid(), QString::fromLatin1(fault.message),
                                 QStringLiteral("fault-hotkey-%1").arg(fault.proc)))
            << "from the hot key; " << z.output().constData();
        ASSERT_TRUE(z.running());

        // The faulty row in the preview.
        const QPoint onFaulty = faulty.center();
        ASSERT_EQ(run("xdotool",
                      {"mousemove", "--window", QString::number(window),
                       QString::number(onFaulty.x()), QString::number(onFaulty.y()), "click", "1"}),
                  0);
        EXPECT_TRUE(errorBoxSays(x, z.pid(), QString::fromLatin1(fault.message),
                                 QStringLiteral("fault-preview-%1").arg(fault.proc)))
            << "from the preview; " << z.output().constData();
        ASSERT_TRUE(z.running());

        ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
        ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "ctrl+x"}), 0);
        ASSERT_TRUE(z.waitForExit(15000));
        EXPECT_EQ(z.exitCode(), 0) << z.output().constData();
        // No change happened: no wallpaper written, the current row stays.
        EXPECT_FALSE(QFileInfo::exists(user.dataFolder() + "wallpaperZZX.bmp"));
        EXPECT_EQ(savedPosition(user), 0);
        EXPECT_EQ(listContent(user), list);
    }
}
