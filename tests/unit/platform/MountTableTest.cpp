#include "platform/MountTable.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

TEST(MountTable, MountPointsAreReadFromEitherTableWithoutTrustingIt)
{
    const struct
    {
        QByteArray table;
        QStringList fstab;
        QStringList mountInfo;
    } cases[] = {
        {"a /b c\n#x /y\n  d\t/e/../f\n", {"/b", "/f"}, {}},
        {"a /with\\040space\\0 x\nb /odd\\08 x\nc /nul\\000 x\n",
         {"/with space\\0", "/odd\\08", "/nul\\000"},
         {}},
        {"a", {}, {}},
        {"a /last", {"/last"}, {}},
        {"a relative x\nb none\n", {}, {}},
        {"", {}, {}},
        // The mountinfo lines of a mount at the root and one on a USB disk.
        {"22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
         "98 22 8:17 / /media/ann/My\\040Disk rw,nosuid shared:50 - vfat /dev/sdb1 rw\n",
         {},
         {"/", "/media/ann/My Disk"}},
        // Too few fields, and a mount point of a field that is cut short.
        {"1 2 3 /root\n1 2 3 /root /mnt/x", {}, {"/mnt/x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fstabMountPoints(c.table), c.fstab) << c.table.constData();
        EXPECT_EQ(mountInfoMountPoints(c.table), c.mountInfo) << c.table.constData();
    }
}

TEST(MountTable, OnlyTheFirstMegabyteOfATableFileIsRead)
{
    TestDir dir;
    const QByteArray line = "a /near x\n";
    const struct
    {
        QByteArray bytes;
        QStringList points;
    } cases[] = {
        {line, {"/near"}},
        {QByteArray(3 << 20, ' ') + "a /far x\n", {}},
        // A line cut by the limit is left out, not read as a shorter path.
        {line + QByteArray((1 << 20) - line.size() - 6, ' ') + "\na /cut/away x\n", {"/near"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fstabMountPoints(readMountTable(dir.write("table", c.bytes))), c.points);
    EXPECT_TRUE(readMountTable(dir.file("missing")).isEmpty());
    EXPECT_TRUE(readMountTable(QString()).isEmpty());
}

// The tables of the running system are there and name the root.
TEST(MountTable, TheSystemTablesAreRead)
{
    EXPECT_TRUE(SystemMountTable().mountedNow().contains("/"));
}
