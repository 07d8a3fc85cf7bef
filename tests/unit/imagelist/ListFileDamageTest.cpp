/*
 * Feeds the reader lists that are damaged at chosen bytes and checks the error it reports and the
 * rows it keeps. The encoder builds sound chunks; the tests then overwrite a size or a count, chop
 * the end or join chunks by hand. A refused list still returns its tree, whose last row may be
 * partly filled, so rows are checked as well as messages. The last test nests rows 100000 deep and
 * writes them back.
 */
#include "ListFileEncoder.h"
#include "imagelist/listfile/ListFileFormat.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageTree.h"

#include <gtest/gtest.h>

using namespace encoder;
namespace fmt = ListFileFormat;

namespace {

// The entry made from this takes 53 bytes plus the name. Offsets and chops in the tests count on
// these field lengths, so a longer effect text here would shift them.
Row picture(const char* path)
{
    Row r;
    r.fileName = path;
    r.fileSize = 2048;
    r.fileAge = 77;
    r.width = 640;
    r.height = 480;
    r.bitDepth = 8;
    r.effectPlugin = "plug";
    r.effectProc = "proc";
    r.effectParams = "1;2;";
    r.imageId = 5;
    return r;
}

// A base chunk without a row around it, 8 bytes of head and 17 of body. A child count above 0 adds
// no child, which is how a false count is made.
QByteArray base(uint32_t children = 0, uint16_t states = 1)
{
    return chunk(2, baseBody(children, states));
}

// The count is written as given, whatever the records hold, so a test can make the two disagree.
QByteArray list(const QByteArray& records, uint32_t count)
{
    return identifier() + u32(count) + records;
}

// The first argument is the index of a 16-bit value: index 3, the version, lies at byte 6. A row
// count of zero follows the identifier.
QByteArray withIdentifierValue(int value, uint16_t replacement)
{
    QByteArray bytes = list({}, 0);
    bytes.replace(value * 2, 2, u16(replacement));
    return bytes;
}

ListFileReader::Result readBytes(const QByteArray& bytes)
{
    return ListFileReader::read(bytes);
}

// What a row holds when nothing of its entry could be read. The id is then 0, not the -1 that the
// encoder's Row starts with.
ImageEntry zeroEntry()
{
    ImageEntry e;
    e.ImageId = 0;
    return e;
}

} // namespace

TEST(ListFileDamage, RefusalsCarryTheirMessageAndKeepTheRowsReadSoFar)
{
    const QByteArray good = record(picture("/good.jpg"), 1);
    QByteArray shortRow = record(picture("/short.jpg"), 2);
    // Byte 4 is the row's size field. A size of 10 covers the base chunk's 8-byte head and 2 bytes
    // of its body.
    shortRow.replace(4, 4, i32(10)); // ends inside its base chunk
    QByteArray cutRow = record(picture("/cut.jpg"), 2);
    // Takes the 10-byte caption chunk and the last 20 bytes of the entry (effectProc 8,
    // effectParams 8, imageId 4), so the data ends right after effectPlugin.
    cutRow.chop(30);
    const QByteArray negativeRow = i32(1) + i32(-1) + base();
    // A size of -8 cancels the 8-byte head: a reader that simply added it would come back to this
    // same chunk for ever.
    const QByteArray negativeChunk = chunk(1, base() + i32(99) + i32(-8));
    // Children start right after the fixed part of the base body. A user data chunk stands there
    // instead, so the first of the 4294967295 promised children already fails.
    const QByteArray endlessChildren =
        chunk(1, base(0xFFFFFFFF) + chunk(4, entryBytes(picture("/p"))));
    // The row's own size matches its bytes; it is the inner size of 5000 that passes the end of
    // the data.
    const QByteArray oversizedData =
        chunk(1, base() + i32(4) + i32(5000) + entryBytes(picture("/p")));

    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString message;
        // Includes the row in which reading failed, even if its first chunk is no row chunk.
        // Damage in the identifier or a missing count comes before the first row and gives 0.
        int topLevelRows;
    } cases[] = {
        {"empty file", {}, fmt::notEnoughDataMessage(), 0},
        {"eleven bytes", identifier().left(11), fmt::notEnoughDataMessage(), 0},
        {"identifier value 0", withIdentifierValue(0, 0x2046), fmt::wrongFormatMessage(), 0},
        {"identifier value 1", withIdentifierValue(1, 0x0000), fmt::wrongFormatMessage(), 0},
        {"identifier value 2", withIdentifierValue(2, 0x0055), fmt::wrongFormatMessage(), 0},
        {"identifier value 5", withIdentifierValue(5, 0x2045), fmt::wrongFormatMessage(), 0},
        {"version 3", withIdentifierValue(3, 3), fmt::unknownVersionMessage(), 0},
        {"version 0xFFFF", withIdentifierValue(3, 0xFFFF), fmt::unknownVersionMessage(), 0},
        {"no row count", identifier(), fmt::truncatedMessage(), 0},
        {"first chunk not a row", list(base(), 1), fmt::anchorMissingMessage(), 1},
        {"row after a good one not a row", list(good + chunk(4, {}), 2),
         fmt::anchorMissingMessage(), 2},
        {"row ends inside its chunks", list(good + shortRow, 2), fmt::dataAfterEndMessage(), 2},
        {"row of negative size", list(negativeRow, 1), fmt::dataAfterEndMessage(), 1},
        {"file cut inside a row", list(good + cutRow, 2), fmt::truncatedMessage(), 2},
        {"chunk of negative size", list(negativeChunk, 1), fmt::badChunkSizeMessage(), 1},
        {"child count without children", list(endlessChildren, 1), fmt::anchorMissingMessage(), 1},
        {"user data larger than the file", list(oversizedData, 1), fmt::truncatedMessage(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListFileReader::Result result = readBytes(c.bytes);
        EXPECT_EQ(result.error, c.message);
        EXPECT_EQ(result.rows.topLevelCount(), c.topLevelRows);
    }
}

TEST(ListFileDamage, IdentifierValueFourIsIgnored)
{
    // left(12) drops the count of zero that withIdentifierValue() leaves behind the identifier, so
    // that a count of 1 can take its place.
    const ListFileReader::Result result =
        readBytes(withIdentifierValue(4, 0xBEEF).left(12) + u32(1) + record(picture("/a"), 1));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.rows.topLevelCount(), 1);
}

TEST(ListFileDamage, PartialRowsKeepWhatWasRead)
{
    QByteArray cut = list(record(picture("/cut-after-the-name.jpg"), 1), 1);
    // 10 is the caption chunk; 41 is 12 for fileAge, width and height, 1 for bitDepth, 8 for each
    // of the three effect texts and 4 for imageId.
    cut.chop(10 + 41); // the caption and the user data after FileName and FileSize
    const ListFileReader::Result result = readBytes(cut);
    EXPECT_EQ(result.error, fmt::truncatedMessage());
    ASSERT_EQ(result.rows.topLevelCount(), 1);
    const ImageEntry& e = result.rows.root()->child(0)->entry();
    EXPECT_EQ(e.FileName, "/cut-after-the-name.jpg");
    EXPECT_EQ(e.FileSize, 2048);
    EXPECT_EQ(e.EffectPlugin, "");
    EXPECT_EQ(e.ImageId, 0);
}

// Whatever a user data chunk says, its entry is read only from its own bytes
// and the next row is read from where the chunk ends; an entry cut short
// still marks the list as damaged.
TEST(ListFileDamage, UserDataStaysInsideItsChunk)
{
    const Row full = picture("/full.jpg");
    const QByteArray entry = entryBytes(full);
    // Counts back over imageId (4), the parameter text (4) and the count before it (4): 62 - 12 =
    // 50.
    const qsizetype paramsCount = entry.size() - 4 - 4 - full.effectParams.size();
    auto rowWithData = [](const QByteArray& data) {
        return chunk(1, base() + chunk(4, data) + captionChunk(1));
    };

    // Three stages of the same entry, each built on the one before, for the points where reading
    // can stop. Fields behind that point stay zero or empty.
    ImageEntry upToHeight = zeroEntry();
    upToHeight.FileName = "/full.jpg";
    upToHeight.FileSize = 2048;
    upToHeight.fileAge = 77;
    upToHeight.Width = 640;
    upToHeight.Height = 480;
    ImageEntry beforeParams = upToHeight;
    beforeParams.BitDepth = 8;
    beforeParams.EffectPlugin = "plug";
    beforeParams.EffectProc = "proc";
    ImageEntry complete = beforeParams;
    complete.EffectParams = "1;2;";
    complete.ImageId = 5;

    struct Case
    {
        const char* name;
        QByteArray data;
        ImageEntry expected;
        // Every field the chunk cannot hold makes the list damaged.
        bool damaged = true;
    } cases[] = {
        {"negative name count", i32(-5) + entry.mid(4), zeroEntry()},
        {"name count past the chunk", i32(int32_t(entry.size())) + entry.mid(4), zeroEntry()},
        {"name count past the file", i32(0x7FFFFFFF) + entry.mid(4), zeroEntry()},
        {"parameter count past the chunk", QByteArray(entry).replace(paramsCount, 4, i32(1000)),
         beforeParams},
        {"parameter count negative", QByteArray(entry).replace(paramsCount, 4, i32(-1)),
         beforeParams},
        {"chunk ends after Height", entry.left(4 + 9 + 8 + 12), upToHeight},
        {"chunk ends inside FileSize", entry.left(4 + 9 + 3),
         [] {
             // Three of the eight bytes of FileSize are present; the field stays 0 rather than
             // taking part of a number.
             ImageEntry e;
             e.ImageId = 0;
             e.FileName = "/full.jpg";
             return e;
         }()},
        {"chunk longer than its entry", entry + QByteArray(7, 'x'), complete, false},
        {"empty chunk", {}, zeroEntry(), false},
    };
    const Row next = picture("/next.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListFileReader::Result result =
            readBytes(list(rowWithData(c.data) + record(next, 2), 2));
        // Surplus bytes behind a full entry and an empty chunk are no error; an entry that starts
        // and cannot finish is.
        EXPECT_EQ(result.error, c.damaged ? fmt::entryCutMessage() : QString());
        ASSERT_EQ(result.rows.topLevelCount(), 2);
        EXPECT_EQ(result.rows.root()->child(0)->entry(), c.expected);
        EXPECT_EQ(result.rows.root()->child(1)->entry().FileName, "/next.jpg");
        // The id is the last field of an entry, so 5 shows that the next row was read from its
        // right start to its end.
        EXPECT_EQ(result.rows.root()->child(1)->entry().ImageId, 5);
    }
}

TEST(ListFileDamage, ChunksOtherThanBaseAndUserDataAreSkipped)
{
    const Row r = picture("/skip.jpg");
    // The base chunk comes third and the user data last, so neither can be found by position. The
    // nested chunk of type 1 holds plain text, not the chunks of a row.
    const QByteArray record = chunk(1, chunk(7, "foreign") + captionChunk(99) + base(0, 0x0101) +
                                           chunk(1, "nested anchor") + chunk(4, entryBytes(r)));
    const ListFileReader::Result result = readBytes(list(record, 1));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.rows.topLevelCount(), 1);
    EXPECT_EQ(result.rows.root()->child(0)->entry().FileName, "/skip.jpg");
    EXPECT_TRUE(result.rows.root()->child(0)->isSelected());
}

TEST(ListFileDamage, RowWithoutUserDataIsZeroFilled)
{
    const ListFileReader::Result result = readBytes(list(chunk(1, base()), 1));
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(result.rows.topLevelCount(), 1);
    EXPECT_EQ(result.rows.root()->child(0)->entry(), zeroEntry());
}

// Nesting is bounded by the data only; neither reading, writing nor freeing
// may use the call stack per level.
TEST(ListFileDamage, DeepNestingReadsAndWritesBack)
{
    constexpr int depth = 100000;
    Row r = picture("/deep.jpg");
    const QByteArray tail = chunk(4, entryBytes(r)) + captionChunk(1);
    // Record sizes from the innermost row outwards.
    std::vector<int32_t> rowSize(depth + 1, 0);
    // Sizes stand before the data they cover, so they are worked out first. The tail is 80 bytes,
    // which makes the innermost row 8 + 17 + 80 = 105; each level outwards adds 113, giving 218
    // for the next.
    for (int level = depth - 1; level >= 0; --level) {
        const int32_t child = level + 1 < depth ? 8 + rowSize[size_t(level) + 1] : 0;
        rowSize[size_t(level)] = 8 + 17 + child + int32_t(tail.size());
    }
    QByteArray bytes = identifier() + u32(1);
    bytes.reserve(qsizetype(depth) * (8 + 8 + 17 + tail.size()) + 16);
    // Built flat, since the encoder's record() calls itself for each level. The heads come first,
    // from the outermost row inwards.
    for (int level = 0; level < depth; ++level) {
        bytes += i32(1) + i32(rowSize[size_t(level)]);
        // The row's size less this chunk's own head and the tail, which lies behind the base chunk
        // and not in it.
        bytes += i32(2) + i32(rowSize[size_t(level)] - 8 - int32_t(tail.size())) +
                 baseBody(level + 1 < depth ? 1 : 0, 0x0021);
    }
    // The tails close the rows from the innermost outwards. They are identical, so their order
    // needs no care.
    for (int level = 0; level < depth; ++level)
        bytes += tail;

    ListFileReader::Result result = ListFileReader::read(bytes);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.rows.totalCount(), size_t(depth));
    // The bytes can match because the writer leaves the state 0x0021 as it is and every row is the
    // first among its siblings, with caption 1.
    EXPECT_EQ(ListFileWriter::write(result.rows), bytes);
}
