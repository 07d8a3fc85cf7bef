/*
 * Files, folders and mount tables are built in a temporary directory, and the state reported for a
 * row's path is compared with the expected one. Gone means the picture is missing from a place
 * that is there; Unreachable means its disk may just be absent. To decide, rowFileState looks at
 * the folders above the path and, through MountPlaces, at the configured mounts, the current
 * mounts and the folders where disks appear. mountPointsIn, which reads such tables, and names
 * that are not UTF-8 are tested separately.
 */
#include "thumbnails/RowFileState.h"

#include "TestFiles.h"
#include "common/FileSearch.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

TEST(RowFileState, OnlyAFileGoneFromAFolderThatIsThereIsGone)
{
    TestDir dir;
    const QString picture = dir.write("pictures/a.jpg", "x");
    // A folder with a picture's name: existing is not enough to count as Present.
    QDir(dir.path()).mkpath(QStringLiteral("pictures/sub.jpg"));
    // A mount point with nothing mounted.
    QDir(dir.path()).mkpath(QStringLiteral("media"));
    // With the parent folder there, a missing file is Gone. For /nosuchfile.jpg the parent is the
    // root folder, which exists.
    const struct
    {
        QString path;
        RowFileState state;
    } cases[] = {
        {picture, RowFileState::Present},
        {dir.file("pictures/deleted.jpg"), RowFileState::Gone},
        // A folder where the picture was.
        {dir.file("pictures/sub.jpg"), RowFileState::Gone},
        {dir.file("pictures"), RowFileState::Gone},
        {QString(), RowFileState::Gone},
        // The whole folder is away: a disk that is not mounted.
        {dir.file("media/usb/photo.jpg"), RowFileState::Unreachable},
        // A file where a folder should be.
        {picture + "/b.jpg", RowFileState::Unreachable},
        {QStringLiteral("/nosuchfile.jpg"), RowFileState::Gone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowFileState(c.path), c.state) << c.path.toStdString();
}

TEST(RowFileState, AMissingFolderIsAnAbsentDiskOnlyWhereDisksAreMounted)
{
    TestDir dir;
    const QDir root(dir.path());
    // A mount point with nothing mounted is an empty folder.
    root.mkpath(QStringLiteral("empty"));
    // The kept files make these folders non-empty, so they do not look like mount points with
    // nothing mounted.
    dir.write("data/kept.txt", "x");
    dir.write("media/other/kept.txt", "x");
    // Not empty, so the table of configured mounts is what has to mark this one as a disk.
    dir.write("fixed disk/lost+found/x", "x");
    dir.write("mounted/kept.txt", "x");
    // Fields in these tables are separated by blanks, so a space inside a path is written as \040.
    const QString fixed = dir.file("fixed disk").replace(' ', QStringLiteral("\\040"));
    dir.write("fstab", "# <file system> <mount point> <type>\n"
                       "UUID=1 / ext4 defaults 0 1\n"
                       "\t  /dev/sdb1\t" +
                           fixed.toUtf8() + " ext4 noauto 0 0\n" +
                           "/dev/sdc1 " + dir.file("mounted").toUtf8() +
                           " ext4 defaults 0 0\n"
                           "none swap sw 0 0\nlonely\n\n#\n");
    dir.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 " + dir.file("mounted").toUtf8() +
                            " ext4 rw 0 0\n");
    // "fixed disk" is in the first table but not in the second; "mounted" is in both. The third
    // member lists folders whose direct children are disks.
    const MountPlaces places{dir.file("fstab"), dir.file("mounts"), {dir.file("media") + "/"}};
    // The nearest existing folder decides. For data/pictures/deeper it is data, which has content,
    // so the folders were deleted. media/usb is missing right where disks appear, so it counts as
    // absent, but media/other exists and a folder missing inside it is Gone.
    const struct
    {
        const char* path;
        RowFileState state;
    } cases[] = {
        {"empty/pictures/a.jpg", RowFileState::Unreachable},
        {"data/pictures/a.jpg", RowFileState::Gone},
        {"data/pictures/deeper/a.jpg", RowFileState::Gone},
        {"media/usb/a.jpg", RowFileState::Unreachable},
        {"media/other/gone/a.jpg", RowFileState::Gone},
        // In the fstab and not mounted now.
        {"fixed disk/photos/a.jpg", RowFileState::Unreachable},
        // Mounted: the folder was deleted from a disk that is there.
        {"mounted/photos/a.jpg", RowFileState::Gone},
        {"data/a.jpg", RowFileState::Gone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowFileState(dir.file(c.path), places), c.state) << c.path;
    // A folder missing directly below the root counts as a possible mount point, although the root
    // is there and not empty.
    EXPECT_EQ(rowFileState(QStringLiteral("/zintara-no-such-folder/a.jpg"), places),
              RowFileState::Unreachable);
}

TEST(RowFileState, MountTablesAreReadWithoutTrustingThem)
{
    TestDir dir;
    // The second field counts, if it is an absolute path, and /e/../f is cleaned to /f. A complete
    // octal escape is decoded; \0, \08 and the zero byte \000 stay as written. A last line needs
    // no newline. Blanks before a line are accepted, but not 3 << 20 = 3145728 of them.
    const struct
    {
        QByteArray table;
        QStringList points;
    } cases[] = {
        {"a /b c\n#x /y\n  d\t/e/../f\n", {"/b", "/f"}},
        {"a /with\\040space\\0 x\nb /odd\\08 x\nc /nul\\000 x\n",
         {"/with space\\0", "/odd\\08", "/nul\\000"}},
        {"a", {}},
        {"a /last", {"/last"}},
        {"a relative x\nb none\n", {}},
        {QByteArray(3 << 20, ' ') + "a /far x\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const QString path = dir.write("table", c.table);
        EXPECT_EQ(mountPointsIn(path), c.points) << c.table.left(60).constData();
    }
    // A table that cannot be opened counts as empty, not as an error.
    EXPECT_TRUE(mountPointsIn(dir.file("missing")).isEmpty());
    EXPECT_TRUE(mountPointsIn(QString()).isEmpty());
}

// Linux names are bytes: a file whose name is not UTF-8 is there all the same.
TEST(RowFileState, ANameThatIsNotUtf8IsFoundByItsBytes)
{
    TestDir dir;
    // E9 followed by a dot is not valid UTF-8, so an ordinary conversion to QString would lose the
    // byte.
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.jpg";
    // fopen takes the bytes as they are, with no QString in between.
    FILE* file = fopen(native.constData(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_EQ(rowFileState(fileNameFromNative(native)), RowFileState::Present);
    // One more byte names a file that is not there, which shows that the lookup really compares
    // the name.
    EXPECT_EQ(rowFileState(fileNameFromNative(native + "x")), RowFileState::Gone);
}
