#include "thumbnails/ThumbnailCache.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) & 255));
    return image;
}

// Runs one statement on the store's file from outside, as a tool would.
bool execute(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

TEST(ThumbnailCache, ClosedUntilCreatedAndNothingIsFound)
{
    ThumbnailCache cache;
    EXPECT_FALSE(cache.isOpen());
    EXPECT_FALSE(cache.lookup(1));
    EXPECT_EQ(cache.recordCount(), 0);
    EXPECT_THROW(cache.append(gradient(4, 3)), ZintaraError);
}

TEST(ThumbnailCache, StoresAndReturnsTheSamePixelsUnderIncreasingKeys)
{
    TestDir dir;
    ThumbnailCache cache;
    cache.recreate(dir.file("thumbs.tdb"));
    ASSERT_TRUE(cache.isOpen());

    const QImage a = gradient(120, 90), b = gradient(67, 90);
    const int first = cache.append(a);
    const int second = cache.append(b.convertToFormat(QImage::Format_RGB888));
    EXPECT_GT(second, first);
    EXPECT_EQ(cache.recordCount(), 2);
    const auto gotA = cache.lookup(first), gotB = cache.lookup(second);
    ASSERT_TRUE(gotA && gotB);
    EXPECT_EQ(gotA->format(), QImage::Format_RGB32);
    EXPECT_EQ(*gotA, a);
    EXPECT_EQ(*gotB, b);
    EXPECT_FALSE(cache.lookup(-1));
    EXPECT_FALSE(cache.lookup(second + 1));
}

TEST(ThumbnailCache, RecreateDeletesTheOldFileAndItsRecords)
{
    TestDir dir;
    const QString path = dir.file("thumbs.tdb");
    ThumbnailCache cache;
    cache.recreate(path);
    const int old = cache.append(gradient(8, 8));
    cache.recreate(path);
    EXPECT_EQ(cache.recordCount(), 0);
    EXPECT_FALSE(cache.lookup(old));
    cache.close();
    EXPECT_FALSE(cache.isOpen());

    // A file that is not a store at all is replaced too.
    ASSERT_TRUE(QFile::remove(path));
    dir.write("thumbs.tdb", "left over from an older version");
    cache.recreate(path);
    EXPECT_EQ(cache.append(gradient(2, 2)), 1);
}

TEST(ThumbnailCache, TableLayoutIsTheDocumentedOne)
{
    TestDir dir;
    const QString path = dir.file("thumbs.tdb");
    ThumbnailCache cache;
    cache.recreate(path);
    cache.append(gradient(3, 2));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name='thumbnail'", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const QString sql =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(sql.contains("imageid INTEGER PRIMARY KEY AUTOINCREMENT")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("bitmap BLOB")) << sql.toStdString();
}

TEST(ThumbnailCache, DamagedRecordsAreNotPictures)
{
    TestDir dir;
    const QString path = dir.file("thumbs.tdb");
    ThumbnailCache cache;
    cache.recreate(path);
    const int good = cache.append(gradient(5, 4));
    // Too short, a size that does not match the bytes, a zero side, no blob.
    ASSERT_TRUE(execute(path, "INSERT INTO thumbnail (bitmap) VALUES (x'0100');"
                              "INSERT INTO thumbnail (bitmap) VALUES (x'0500000004000000FFFFFFFF');"
                              "INSERT INTO thumbnail (bitmap) VALUES (x'0000000004000000');"
                              "INSERT INTO thumbnail (bitmap) VALUES (NULL);"));
    for (int id = good + 1; id <= good + 4; ++id)
        EXPECT_FALSE(cache.lookup(id)) << id;
    EXPECT_TRUE(cache.lookup(good));
    EXPECT_EQ(cache.recordCount(), 5);
}

TEST(ThumbnailCache, UncreatableFileIsReportedAndLeavesTheStoreClosed)
{
    TestDir dir;
    ThumbnailCache cache;
    EXPECT_THROW(cache.recreate(dir.file("no such folder/thumbs.tdb")), ZintaraError);
    EXPECT_FALSE(cache.isOpen());
    EXPECT_FALSE(cache.lookup(1));
}
