/*
 * Reads the list files of a fixture directory and holds the reader to a table of expected errors
 * and row counts. The directory drives the main test: a file's name finds its expectation, the
 * rows read are counted, then written and read again, and walk() turns both trees into lines of
 * text to compare. A second test looks at single rows of two files, whose content the counts
 * cannot show.
 */
#include "TestFiles.h"
#include "imagelist/listfile/ListFileFormat.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>

namespace fmt = ListFileFormat;

namespace {

struct Expected
{
    QString error;
    int topLevelRows;
    // Counts nested rows too: huge-child-count.zil gives 1 top-level row and 2 in all, the second
    // being a child.
    size_t allRows;
};

// Every file of the corpus, also those that the fuzzer turns up, must be
// listed here with what reading it gives.
const std::map<QString, Expected>& expectations()
{
    static const std::map<QString, Expected> table = {
        {"eleven-bytes.zil", {fmt::notEnoughDataMessage(), 0, 0}},
        {"wrong-identifier.zil", {fmt::wrongFormatMessage(), 0, 0}},
        {"version-3.zil", {fmt::unknownVersionMessage(), 0, 0}},
        {"anchor-missing.zil", {fmt::anchorMissingMessage(), 2, 2}},
        {"row-overrun.zil", {fmt::dataAfterEndMessage(), 2, 2}},
        {"truncated.zil", {fmt::truncatedMessage(), 2, 2}},
        {"negative-chunk-size.zil", {fmt::badChunkSizeMessage(), 1, 1}},
        {"huge-child-count.zil", {fmt::anchorMissingMessage(), 1, 2}},
        {"text-count-past-chunk.zil", {fmt::entryCutMessage(), 2, 2}},
        {"name-count-7fffffff.zil", {fmt::entryCutMessage(), 1, 1}},
        {"version-1.zil", {{}, 2, 2}},
        {"nested-and-effects.zil", {{}, 2, 4}},
    };
    return table;
}

QStringList walk(const ImageTree& tree)
{
    QStringList out;
    tree.forEachRow([&out](const ImageNode& n) {
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(n.parent()->entry().FileName, n.entry().FileName)
                   .arg(n.entry().ImageId)
                   .arg(n.states() | ImageNode::Initialized);
    });
    return out;
}

} // namespace

TEST(ListFileCorpus, DamagedFilesGiveTheirResultAndWhatWasReadSavesCleanly)
{
    const QDir corpus(QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/listfiles"));
    const QStringList files = corpus.entryList(QDir::Files);
    // A wrong path gives an empty list, and the loop would then pass without checking a file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const auto expected = expectations().find(name);
        // ASSERT, since the lines below dereference the iterator.
        ASSERT_NE(expected, expectations().end()) << "no expectation for this file";

        ListFileReader::Result result = ListFileReader::read(TestDir::read(corpus.filePath(name)));
        EXPECT_EQ(result.error, expected->second.error);
        EXPECT_EQ(result.rows.topLevelCount(), expected->second.topLevelRows);
        EXPECT_EQ(result.rows.totalCount(), expected->second.allRows);

        // The rows that a damaged file leaves must make a sound list file.
        ListFileReader::Result again = ListFileReader::read(ListFileWriter::write(result.rows));
        EXPECT_TRUE(again.ok()) << again.error.toStdString();
        EXPECT_EQ(walk(again.rows), walk(result.rows));
    }
}

TEST(ListFileCorpus, ReadingOldAndDamagedRowsKeepsTheirContent)
{
    const QDir corpus(QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/listfiles"));
    ListFileReader::Result result =
        ListFileReader::read(TestDir::read(corpus.filePath("version-1.zil")));
    ASSERT_EQ(result.rows.topLevelCount(), 2);
    EXPECT_EQ(result.rows.root()->child(0)->entry().FileName, "/old/selected.jpg");
    // The old one-byte state is widened on reading: 0x81 gives 0x0181 and 0x01 gives 0x0081.
    EXPECT_EQ(result.rows.root()->child(0)->states(), 0x0181);
    EXPECT_EQ(result.rows.root()->child(1)->states(), 0x0081);

    const ListFileReader::Result cut =
        ListFileReader::read(TestDir::read(corpus.filePath("text-count-past-chunk.zil")));
    ASSERT_EQ(cut.rows.topLevelCount(), 2);
    // The name's count runs past its chunk, so the name stays empty, yet the next row is still
    // found.
    EXPECT_EQ(cut.rows.root()->child(0)->entry().FileName, "");
    EXPECT_EQ(cut.rows.root()->child(1)->entry().FileName, "/pictures/two.jpg");
}
