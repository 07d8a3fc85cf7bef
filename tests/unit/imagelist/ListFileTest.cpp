/*
 * Saves small image lists to disk and loads them back, checking that a save replaces its target as
 * a whole and that a failed save tells why and spares what was there. The helpers fill a tree with
 * numbered rows and turn the exception of a failing save into its text, while loading reports
 * trouble through its result instead of throwing. The cases work on real files in a test folder,
 * one of them made read-only for a while.
 */
#include "imagelist/listfile/ListFile.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageTree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void fill(ImageTree& tree, int rows)
{
    for (int i = 0; i < rows; ++i) {
        ImageEntry e;
        e.FileName = QStringLiteral("/pictures/%1.jpg").arg(i);
        tree.appendRow(nullptr, e);
    }
}

// An empty return means that the save went through without an exception.
QString saveError(const ImageTree& tree, const QString& path)
{
    try {
        ListFile::save(tree, path);
    } catch (const ZintaraError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(ListFile, SaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    TestDir dir;
    // Any of these 5000 old bytes left behind would make the comparison with the written list
    // fail.
    const QString path = dir.write("list.zil", QByteArray(5000, 'o'));
    ImageTree tree;
    fill(tree, 3);
    ListFile::save(tree, path);
    EXPECT_EQ(TestDir::read(path), ListFileWriter::write(tree));
    // A temporary file forgotten by the save would show up here as a second name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"list.zil"}));

    ListFileReader::Result result = ListFile::load(path);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.rows.topLevelCount(), 3);
}

TEST(ListFile, FailedSaveReportsTheCreationError)
{
    TestDir dir;
    ImageTree tree;
    fill(tree, 2);
    dir.write("plain-file", "x");
    dir.write("folder/inside", "y");
    // Neither target can be created: the parent of the first is a plain file, and the second is
    // itself a folder.
    for (const QString& path : {dir.file("plain-file/list.zil"), dir.file("folder")}) {
        const QString message = saveError(tree, path);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"") + path + "\". "))
            << message.toStdString();
    }
    EXPECT_EQ(TestDir::read(dir.file("folder/inside")), "y");
}

TEST(ListFile, FailedSaveKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TestDir dir;
    const QString path = dir.write("locked/list.zil", "previous list");
    ASSERT_TRUE(QFile::setPermissions(dir.file("locked"), QFile::ReadOwner | QFile::ExeOwner));
    ImageTree tree;
    fill(tree, 2);
    EXPECT_TRUE(saveError(tree, path).startsWith("Cannot create file"));
    EXPECT_EQ(TestDir::read(path), "previous list");
    // Without write permission on the folder, the file inside could not be deleted afterwards.
    QFile::setPermissions(dir.file("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ListFile, UnreadableFileGivesAnErrorAndNoRows)
{
    TestDir dir;
    ListFileReader::Result result = ListFile::load(dir.file("missing.zil"));
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot open file \"") +
                                        dir.file("missing.zil") + "\". "))
        << result.error.toStdString();
    EXPECT_TRUE(result.rows.isEmpty());

    // A path that exists but is a folder has to fail like a missing one.
    EXPECT_FALSE(ListFile::load(dir.path()).ok());
}
