#include "common/FileOperations.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

} // namespace

TEST(FileOperations, DosDateTimePacking)
{
    const struct
    {
        std::tm time;
        uint32_t packed;
    } table[] = {
        // date: year-1980 << 9 | month << 5 | day; time: hour << 11 | minute << 5 | second / 2
        {localTime(1980, 1, 1, 0, 0, 0), 0x00210000},
        {localTime(2024, 2, 29, 13, 45, 59),
         uint32_t(44 << 9 | 2 << 5 | 29) << 16 | uint32_t(13 << 11 | 45 << 5 | 29)},
        {localTime(2107, 12, 31, 23, 59, 58), 0xFF9FBF7D},
    };
    for (const auto& row : table)
        EXPECT_EQ(uint32_t(packDosDateTime(row.time)), row.packed);
    EXPECT_EQ(packDosDateTime(localTime(1979, 12, 31, 23, 59, 59)), -1);
    EXPECT_EQ(packDosDateTime(localTime(2108, 1, 1, 0, 0, 0)), -1);
}

TEST(FileOperations, SizeAgeAndKindOfPaths)
{
    TestDir dir;
    const QString file = dir.write("picture.jpg", QByteArray(12345, 'x'));
    QDir().mkpath(dir.file("folder"));
    ASSERT_EQ(mkfifo(dir.file("pipe").toLocal8Bit().constData(), 0600), 0);

    std::tm when = localTime(2021, 6, 15, 10, 20, 30);
    const time_t stamp = mktime(&when);
    const utimbuf times{stamp, stamp};
    ASSERT_EQ(utime(file.toLocal8Bit().constData(), &times), 0);
    std::tm back{};
    localtime_r(&stamp, &back);

    EXPECT_EQ(fileSize(file), 12345);
    EXPECT_EQ(fileDateStamp(file), packDosDateTime(back));
    EXPECT_EQ(uint32_t(fileDateStamp(file)) >> 16, uint32_t(41 << 9 | 6 << 5 | 15));
    EXPECT_TRUE(fileExistsNotDir(file));
    EXPECT_FALSE(directoryExists(file));

    EXPECT_EQ(fileSize(dir.file("folder")), -1);
    EXPECT_EQ(fileDateStamp(dir.file("folder")), -1);
    EXPECT_FALSE(fileExistsNotDir(dir.file("folder")));
    EXPECT_TRUE(directoryExists(dir.file("folder")));

    // A pipe neither blocks the size nor counts as a folder.
    EXPECT_EQ(fileSize(dir.file("pipe")), -1);
    EXPECT_TRUE(fileExistsNotDir(dir.file("pipe")));

    for (const QString& missing : {dir.file("missing"), QString()}) {
        EXPECT_EQ(fileSize(missing), -1);
        EXPECT_EQ(fileDateStamp(missing), -1);
        EXPECT_FALSE(fileExistsNotDir(missing));
        EXPECT_FALSE(directoryExists(missing));
    }
}
