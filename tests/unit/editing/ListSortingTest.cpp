/*
 * Checks the order of list rows for the sort keys, in both directions. The helper builds a tree
 * from labelled rows, sorts it with sortRows and also sorts the untouched order by compareRows, so
 * that the two cannot drift apart unnoticed. Further tests pin the byte order of compareText, tie
 * it to the sort by file name, and check that sorting works inside each parent without moving rows
 * to another one.
 */
#include "imagelist/editing/ListSorting.h"

#include "imagelist/rows/ImageTree.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Row
{
    const char* name; // what the result lists
    ImageEntry entry;
};

// Only the path is required; the other fields default to zero, so a case sets just what its key
// looks at.
ImageEntry file(const char* path, int64_t size = 0, int w = 0, int h = 0, uint8_t bits = 0)
{
    ImageEntry e;
    e.FileName = QString::fromUtf8(path);
    e.FileSize = size;
    e.Width = w;
    e.Height = h;
    e.BitDepth = bits;
    return e;
}

// The path is the same for each of these rows, which leaves the order to the plug-in and procedure
// names alone.
ImageEntry effect(const char* plugin, const char* proc)
{
    ImageEntry e = file("/p.jpg");
    e.EffectPlugin = QString::fromUtf8(plugin);
    e.EffectProc = QString::fromUtf8(proc);
    return e;
}

// Returns the labels in sorted order. Labels are looked up by node pointer, which relies on
// sortRows rearranging the nodes and not making new ones.
QStringList sorted(const std::vector<Row>& rows, ListSortKey key, Qt::SortOrder order)
{
    ImageTree tree;
    QHash<const ImageNode*, QString> names;
    for (const Row& r : rows)
        names[tree.appendRow(nullptr, r.entry)] = QString::fromUtf8(r.name);
    // The comparison of two rows is the sort's own rule: a stable sort by
    // it gives the same order.
    std::vector<const ImageNode*> byCompare;
    // Collected before sortRows runs: the stable sort needs the order in which the rows were
    // added, or ties would prove nothing.
    tree.forEachRow([&](const ImageNode& n) { byCompare.push_back(&n); });
    std::stable_sort(byCompare.begin(), byCompare.end(),
                     [&](const ImageNode* a, const ImageNode* b) {
                         const int c = compareRows(*a, *b, 0, key);
                         // Descending turns the test round instead of reversing the result, so
                         // equal rows keep their order in this direction too.
                         return order == Qt::AscendingOrder ? c < 0 : c > 0;
                     });
    sortRows(tree, key, order);
    QStringList out, compared;
    tree.forEachRow([&](const ImageNode& n) { out << names[&n]; });
    for (const ImageNode* n : byCompare)
        compared << names[n];
    // Reports a mismatch but still returns the tree's order, so the caller's own check runs as
    // well.
    EXPECT_EQ(compared, out) << "compareRows and the sort disagree";
    return out;
}

} // namespace

// The name cases use different folders on purpose: by whole path /w/B.JPG would come first, by
// file name it comes last. Two sizes tie in the Dimension case, as 100 x 100 x 24 and 200 x 50 x
// 24 are both 240000. In the extreme case 2147483647 squared times 255 is about 1.2e21, too large
// even for 64 bits, and must still sort above zero.
TEST(ListSorting, EachKeyOrdersRowsBothWaysAndKeepsEqualRowsInTheirOrder)
{
    const struct
    {
        ListSortKey key;
        // The order here is the order of adding, which decides between equal rows.
        std::vector<Row> rows;
        QStringList ascending;
        // Written out separately because it is not simply the ascending list reversed: tied rows
        // stay in their order of adding.
        QStringList descending;
    } cases[] = {
        // Only a-z fold; equal names keep their order both ways.
        {ListSortKey::FileName,
         {{"b", file("/x/b.jpg")},
          {"A", file("/y/A.jpg")},
          {"a2", file("/z/a.jpg")},
          {"B", file("/w/B.JPG")}},
         {"A", "a2", "b", "B"},
         {"b", "B", "A", "a2"}},
        // Beyond ASCII the order is that of the UTF-8 bytes: U+FFFD before
        // an emoji, which UTF-16 would put the other way round.
        {ListSortKey::FileName,
         {{"smile", file("/x/\xF0\x9F\x98\x80.jpg")},
          {"fffd", file("/y/\xEF\xBF\xBD.jpg")},
          {"eacute", file("/\xC3\xA9.jpg")},
          {"aE", file("/a\xC3\xA9.jpg")},
          {"e", file("/E.jpg")}},
         {"aE", "e", "eacute", "fffd", "smile"},
         {"smile", "fffd", "eacute", "e", "aE"}},
        {ListSortKey::FileSize,
         {{"3GB", file("/a", 3LL << 30)}, {"1KB", file("/b", 1024)}, {"none", file("/c", -1)}},
         {"none", "1KB", "3GB"},
         {"3GB", "1KB", "none"}},
        // 20000 x 20000 x 32 = 12.8e9 does not fit 32 bits.
        {ListSortKey::Dimension,
         {{"big", file("/a", 0, 20000, 20000, 32)},
          {"small", file("/b", 0, 100, 100, 24)},
          {"same", file("/c", 0, 200, 50, 24)}},
         {"small", "same", "big"},
         {"big", "small", "same"}},
        // The extremes of the fields still compare as the product.
        {ListSortKey::Dimension,
         {{"max", file("/a", 0, INT32_MAX, INT32_MAX, 255)},
          {"neg", file("/b", 0, INT32_MIN, 1, 1)},
          {"zero", file("/c", 0, 0, 0, 0)}},
         {"neg", "zero", "max"},
         {"max", "zero", "neg"}},
        // No effect first; the same plug-in by procedure.
        {ListSortKey::Effect,
         {{"blur", effect("blur", "Gaussian")},
          {"none", effect("", "")},
          {"colorSepia", effect("color", "Sepia")},
          {"colorGray", effect("color", "grayscale")}},
         {"none", "blur", "colorGray", "colorSepia"},
         {"colorSepia", "colorGray", "blur", "none"}},
        // The folder with its final separator: "/a/" before "/a b/" ('/' > ' ').
        {ListSortKey::Folder,
         {{"ab", file("/a b/1.jpg")},
          {"a", file("/a/2.jpg")},
          {"A", file("/A/0.jpg")},
          {"sub", file("/a/c/1.jpg")}},
         {"ab", "a", "A", "sub"},
         {"sub", "a", "A", "ab"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sorted(c.rows, c.key, Qt::AscendingOrder), c.ascending) << int(c.key);
        EXPECT_EQ(sorted(c.rows, c.key, Qt::DescendingOrder), c.descending) << int(c.key);
    }
}

// A text that is the start of another comes first. The accented letters differ in their second
// UTF-8 byte, 0x89 for the capital and 0xA9 for the small one, and as bytes above 0x7F are not
// folded, the capital comes first.
TEST(ListSorting, TextsCompareByteByByteWithOnlyLatinLettersFolded)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"A.jpg", "b.jpg", -1}, {"abc", "ABC", 0}, {"ab", "abc", -1},
        {"", "a", -1},          {"_", "a", 1}, // 'a' counts as 'A' (0x41), below '_' (0x5F)
        {"Z", "[", -1},         {"é", "E", 1}, // bytes above 0x7F are not folded
        {"É", "é", -1},
    };
    for (const auto& c : cases) {
        const int r = compareText(c.a, c.b);
        // Reduces the result to -1, 0 or 1, as only its sign matters here.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the texts has to swap the sign; a comparison without that property would break
        // a sort.
        const int back = compareText(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
        // The sort by name orders the two the same way.
        const QStringList order = sorted({{"a", file((std::string("/") + c.a).c_str())},
                                          {"b", file((std::string("/") + c.b).c_str())}},
                                         ListSortKey::FileName, Qt::AscendingOrder);
        // With sign 0 the two rows tie, and "a" stays first because it was added first.
        EXPECT_EQ(order, c.sign > 0 ? QStringList({"b", "a"}) : QStringList({"a", "b"}))
            << c.a << " vs " << c.b;
    }
}

TEST(ListSorting, CompareNodesOnlyForTheFirstColumnAndSortAtEveryLevel)
{
    ImageTree tree;
    ImageNode* b = tree.appendRow(nullptr, file("/b.jpg"));
    ImageNode* a = tree.appendRow(nullptr, file("/a.jpg"));
    EXPECT_GT(compareRows(*b, *a, 0, ListSortKey::FileName), 0);
    // The same pair that differs in column 0 counts as equal in column 1.
    EXPECT_EQ(compareRows(*b, *a, 1, ListSortKey::FileName), 0);
    EXPECT_EQ(compareRows(*b, *b, 0, ListSortKey::FileName), 0);

    // Children are added in the wrong order on two levels below "b", so a sort of the top level
    // alone would show.
    ImageNode* b2 = tree.appendRow(b, file("/z.jpg"));
    ImageNode* b1 = tree.appendRow(b, file("/y.jpg"));
    tree.appendRow(b1, file("/k.jpg"));
    tree.appendRow(b1, file("/j.jpg"));
    sortRows(tree, ListSortKey::FileName, Qt::AscendingOrder);
    QStringList order;
    tree.forEachRow([&](const ImageNode& n) { order << n.entry().FileName; });
    // The walk gives each parent before its children, so j and k stand directly after y, their
    // parent.
    EXPECT_EQ(order, QStringList({"/a.jpg", "/b.jpg", "/y.jpg", "/j.jpg", "/k.jpg", "/z.jpg"}));
    EXPECT_EQ(b1->parent(), b);
    // The pointer is still good after the sort, and its row number follows the new place: z is now
    // second under b.
    EXPECT_EQ(b2->row(), 1);
}
