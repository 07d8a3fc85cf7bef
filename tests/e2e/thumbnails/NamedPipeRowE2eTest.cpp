#include "E2e.h"
#include "common/Version.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/rows/ImageTree.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace e2e;

// A named pipe named like a picture is a row of the list. Selecting it makes
// the preview (and the worker) open it: the window keeps answering, and
// SIGTERM still saves the list and ends the program.
TEST(NamedPipeRowE2e, SelectingAPipesRowLeavesTheWindowAnsweringAndSigtermSaves)
{
    TempUser user;
    QDir().mkpath(user.home() + "/pictures");
    ImageTree tree;
    ImageEntry picture;
    picture.FileName = user.home() + "/pictures/x.bmp";
    ASSERT_TRUE(BmpWriter::writeFile(Bitmap32(64, 48), picture.FileName));
    picture.Width = 64;
    picture.Height = 48;
    tree.appendRow(nullptr, picture);
    ImageEntry pipe = picture;
    pipe.FileName = user.home() + "/pictures/y.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe.FileName).constData(), 0600), 0);
    tree.appendRow(nullptr, pipe);
    const QString list = user.dataFolder() + "imageList.zil";
    QDir().mkpath(user.dataFolder());
    ListFile::save(tree, list);

    XWatcher x;
    Zintara z(user, {}, {}, user.home());
    const uint32_t window = waitForWindow(x, "Zintara " ZINTARA_VERSION " [" + list + "]", z.pid());
    ASSERT_NE(window, 0u) << z.output().constData();
    ASSERT_TRUE(typeKeys(window, "Home"));
    ASSERT_TRUE(typeKeys(window, "End"));

    // The window answers: the folder browser comes up, and goes.
    ASSERT_TRUE(typeKeys(window, "ctrl+alt+d"));
    const uint32_t browser = waitForWindow(x, "Select Folder", z.pid(), TitleMatch::Start);
    EXPECT_NE(browser, 0u) << "the window no longer answers";
    if (browser != 0) {
        ASSERT_TRUE(typeKeys(browser, "Escape"));
        EXPECT_TRUE(waitFor([&] { return x.findWindows("Select Folder").empty(); }));
    }

    // The list on disk is written again at the end, both rows in it.
    ASSERT_TRUE(QFile::remove(list));
    ::kill(pid_t(z.pid()), SIGTERM);
    ASSERT_TRUE(z.waitForExit(15000)) << "SIGTERM was not acted on";
    EXPECT_EQ(z.exitCode(), 0);
    const auto saved = ListFile::load(list);
    EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.rows.totalCount(), 2u);
}
