#include "E2e.h"
#include "common/Version.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "thumbnails/FreedesktopThumbnails.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace e2e;

namespace {

// Records in the running program's "thumbs.tdb"; -1 while it cannot be read.
int records(const QString& path)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM thumbnail", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

// A folder added on a real X server: the rows on screen get their
// thumbnails in "thumbs.tdb" and in the shared cache, and the window answers
// the keyboard meanwhile.
TEST(ThumbnailsE2e, AddedFolderFillsTheCacheWhileTheWindowStaysResponsive)
{
    TempUser user;
    Bitmap32 picture(3000, 2000);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xFF000000u | uint32_t((x * 7) & 255) << 16 | uint32_t(y & 255));
    const QByteArray jpeg = JpegEncoder::encode(picture, 90);
    for (int i = 0; i < 24; ++i)
        user.write(QString("Pictures/trip/p%1.jpg").arg(i, 2, 10, QChar('0')), jpeg);

    XWatcher x;
    // The first folder browser opens in the user's Pictures folder.
    Zintara z(user);
    const uint32_t window =
        waitForWindow(x, "Zintara " ZINTARA_VERSION " [", z.pid(), TitleMatch::Start);
    ASSERT_NE(window, 0u);
    const QString cache = user.dataFolder() + "thumbs.tdb";
    ASSERT_TRUE(waitFor([&] { return records(cache) == 0; })) << "rebuilt empty when shown";

    ASSERT_TRUE(typeKeys(window, "ctrl+alt+d"));
    ASSERT_TRUE(chooseFolderInBrowser(x, z.pid(), "trip"));
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Adding File(s)..").empty(); }, 20000));

    // The worker has begun; the window opens the folder browser again at once.
    EXPECT_TRUE(waitFor([&] { return records(cache) >= 1; }, 20000)) << records(cache);
    QElapsedTimer answered;
    answered.start();
    ASSERT_TRUE(typeKeys(window, "ctrl+alt+d"));
    const uint32_t again = waitForWindow(x, "Select Folder", z.pid(), TitleMatch::Start);
    ASSERT_NE(again, 0u);
    EXPECT_LT(answered.elapsed(), 3000);
    // Escape must reach the browser, not the window under it, on a machine
    // slow enough to map the browser before focusing it.
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(again)}), 0);
    ASSERT_EQ(run("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(waitFor([&] { return x.findWindows("Select Folder").empty(); }, 20000));

    EXPECT_TRUE(waitFor([&] { return records(cache) >= 3; }, 20000)) << records(cache);
    // Only rows on screen get one; the window shows a handful of the 24.
    EXPECT_LT(records(cache), 24);
    // Each one also went to the shared cache, just before its record.
    const auto shared = [&] {
        return int(QDir(user.home() + "/.cache/thumbnails/normal")
                       .entryList({"*.png"}, QDir::Files)
                       .size());
    };
    EXPECT_TRUE(waitFor([&] { return shared() == records(cache); })) << shared();

    ASSERT_TRUE(typeKeys(window, "ctrl+x"));
    EXPECT_TRUE(z.waitForExit(15000));
}
