#include "FakeTrayHost.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "app/RemoteControl.h"
#include "common/ZintaraError.h"
#include "control/RemoteController.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/rows/ImageEntry.h"
#include "imagelist/rows/ImageTree.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A window in the tray with a list of two pictures, and its remote control.
struct Fixture
{
    Fixture()
    {
        ImageTree tree;
        for (int i = 0; i < 2; ++i) {
            const QString file = home.path() + QStringLiteral("/pictures/%1.bmp").arg(i + 1);
            pictures << writePicture(file);
            ImageEntry e;
            e.FileName = file;
            e.Width = 8;
            e.Height = 8;
            tree.appendRow(nullptr, e);
        }
        home.write("Documents/Zintara/config.ini", "[main]\ncurrentImageNum=0\n");
        ListFile::save(tree, home.path() + "/Documents/Zintara/imageList.zil");
        form = std::make_unique<MainWindow>(
            StartMode::StartTray, MainWindow::Folders{program.path() + "/", home.path() + "/Documents"},
            std::make_shared<FakeTrayHost>(true));
        remote = std::make_unique<RemoteControl>(*form, statePath());
    }
    static QString writePicture(const QString& file)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        Bitmap32 b(8, 8);
        EXPECT_TRUE(BmpWriter::writeFile(b, file));
        return file;
    }
    QString statePath() const { return home.path() + "/state/zintara/current"; }

    TestDir program;
    TestDir home;
    QStringList pictures;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<RemoteControl> remote;
};

bool spinUntil(const std::function<bool()>& condition, int msecs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

// A call that comes while a box is open waits for it to close, and only
// then changes the wallpaper.
TEST(RemoteControl, ACallWhileADialogIsOpenWaitsForItToClose)
{
    Fixture f;
    std::vector<RemoteController::Outcome> replies;
    QStringList duringBox;
    QTimer::singleShot(0, f.form.get(), [&] {
        QMessageBox box(QMessageBox::Information, "Zintara", "open", QMessageBox::Ok, f.form.get());
        QTimer::singleShot(20, &box, [&] {
            duringBox << f.remote->busyReason();
            f.remote->controller().submit([](ControlTarget& t) { t.next(); },
                                          [&](const RemoteController::Outcome& o) {
                                              replies.push_back(o);
                                          });
        });
        QTimer::singleShot(400, &box, [&] {
            duringBox << QString::number(replies.size()) << QString::number(f.form->options().currentImageNum);
            box.accept();
        });
        box.exec();
    });
    ASSERT_TRUE(spinUntil([&] { return !replies.empty(); }));
    EXPECT_EQ(duringBox, QStringList({"a dialog is open", "0", "0"}));
    EXPECT_EQ(replies[0].kind, RemoteController::Outcome::Kind::Done);
    EXPECT_EQ(f.form->options().currentImageNum, 1);
    EXPECT_EQ(f.remote->row(), 2u);
    EXPECT_EQ(TestDir::read(f.statePath()).split('\t').value(1), (f.pictures[1] + "\n").toUtf8());
    EXPECT_TRUE(f.remote->busyReason().isEmpty());
}

// "--set": only a regular file is opened; one outside the list is shown
// and not added, one of the list becomes its current row.
TEST(RemoteControl, SetWallpaperOpensRegularFilesOnlyAndAddsNothing)
{
    Fixture f;
    ::mkfifo(QFile::encodeName(f.home.path() + "/pipe.bmp").constData(), 0600);
    for (const QString& bad : {f.home.path() + "/pipe.bmp", f.home.path(), QString("/dev/zero"),
                               f.home.path() + "/missing.bmp"}) {
        try {
            f.remote->setWallpaper(bad);
            ADD_FAILURE() << bad.toStdString() << " was shown";
        } catch (const ZintaraError& e) {
            EXPECT_EQ(e.message(), "Cannot load image \"" + bad + "\"");
        }
    }
    EXPECT_TRUE(f.remote->wallpapers().isEmpty());

    const QString outside = Fixture::writePicture(f.home.path() + "/elsewhere/x.bmp");
    f.remote->setWallpaper(outside);
    EXPECT_EQ(f.remote->wallpapers().values(), QStringList{outside});
    EXPECT_EQ(f.remote->row(), 0u);
    EXPECT_EQ(f.form->imageTree().totalCount(), 2u);

    f.remote->setWallpaper(f.pictures[1]);
    EXPECT_EQ(f.remote->wallpapers().values(), QStringList{f.pictures[1]});
    EXPECT_EQ(f.remote->row(), 2u);
    EXPECT_EQ(f.form->options().currentImageNum, 1);

    // Pause and resume follow the automatic change, the seconds counted
    // from the settings' interval.
    f.remote->resume();
    EXPECT_FALSE(f.remote->paused());
    EXPECT_GT(f.remote->secondsLeft(), 0u);
    EXPECT_LE(f.remote->secondsLeft(),
              uint32_t(std::chrono::duration_cast<std::chrono::seconds>(
                           f.form->options().autoChangeInterval)
                           .count()));
    f.remote->pause();
    EXPECT_TRUE(f.remote->paused());
    EXPECT_EQ(f.remote->secondsLeft(), 0u);
}
