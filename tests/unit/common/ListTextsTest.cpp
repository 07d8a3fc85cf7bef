#include "common/ListTexts.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    int64_t size;
    const char* point;
    const char* comma;
};

struct PathCase
{
    const char* path;
    int limit;
    const char* shown;
};

} // namespace

TEST(ListTexts, FileSizesInBytesKilobytesAndMegabytes)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const SizeCase cases[] = {
        {0, "0 Byte", "0 Byte"},
        {1023, "1023 Byte", "1023 Byte"},
        {1024, "1 KB", "1 KB"},
        {1025, "2 KB", "2 KB"},
        {1048575, "1024 KB", "1024 KB"},
        {1048576, "1 MB", "1 MB"},
        {1572864, "1.50 MB", "1,50 MB"},
        {-1, "-1 Byte", "-1 Byte"},
        // Thousands are grouped the locale's way; whole megabytes have no decimals.
        {int64_t(1536) * 1048576 + 524288, "1,536.50 MB", "1.536,50 MB"},
        {int64_t(2048) * 1048576, "2,048 MB", "2.048 MB"},
        // A fraction too small for two decimals still shows them.
        {1048577, "1.00 MB", "1,00 MB"},
        {int64_t(3) * 1024 * 1048576 * 1024, "3,145,728 MB", "3.145.728 MB"},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(formatFileSize(c.size, english).toStdString(), c.point) << c.size;
        EXPECT_EQ(formatFileSize(c.size, german).toStdString(), c.comma) << c.size;
    }
}

TEST(ListTexts, LongFoldersKeepTheirLastComponents)
{
    const PathCase cases[] = {
        // 66 characters: the last two components fit under 50 after "../".
        {"/d/Photos/2019/Holiday in the mountains/Best of the trip/Selection", 50,
         "../Best of the trip/Selection"},
        {"/home/anna/Pictures", 50, "/home/anna/Pictures"},
        // Exactly the limit is shown whole; one more is shortened.
        {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/Pictures", 50,
         "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/Pictures"},
        {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/Pictures", 50, "../Pictures"},
        // A last component at the limit or longer stands alone.
        {"/p/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 50,
         "../nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {"Pictures", 50, "Pictures"},
        {"", 50, ""},
        {"/", 50, "/"},
        {"/Pictures", 5, "../Pictures"},
        {"/a/bb/cc", 6, "../bb/cc"},
        {"/a/b/c", 10, "/a/b/c"},
        {"relative/folder/name", 12, "../folder/name"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(shortenPath(QString::fromUtf8(c.path), c.limit).toStdString(), c.shown)
            << c.path << " limit " << c.limit;
}
