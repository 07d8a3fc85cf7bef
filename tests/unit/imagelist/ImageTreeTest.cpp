#include "imagelist/ImageTree.h"

#include "imagelist/PendingThumbnails.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TImageEntry named(const char* name)
{
    TImageEntry e;
    e.FileName = QString::fromLatin1(name);
    return e;
}

QStringList walkOrder(const ImageTree& tree)
{
    QStringList names;
    tree.forEachRow([&names](const ImageNode& n) { names << n.entry().FileName; });
    return names;
}

// a (a1 (a1x), a2), b, c (c1)
struct Sample
{
    ImageTree tree;
    ImageNode* a = tree.appendRow(nullptr, named("a"));
    ImageNode* b = tree.appendRow(nullptr, named("b"));
    ImageNode* a1 = tree.appendRow(a, named("a1"));
    ImageNode* a2 = tree.appendRow(a, named("a2"));
    ImageNode* c = tree.appendRow(tree.root(), named("c"));
    ImageNode* a1x = tree.appendRow(a1, named("a1x"));
    ImageNode* c1 = tree.appendRow(c, named("c1"));
};

} // namespace

TEST(ImageTree, WalkVisitsChildrenRightAfterTheirParent)
{
    Sample s;
    EXPECT_EQ(walkOrder(s.tree), QStringList({"a", "a1", "a1x", "a2", "b", "c", "c1"}));
    EXPECT_EQ(s.tree.totalCount(), 7u);
    EXPECT_EQ(s.tree.topLevelCount(), 3);
    EXPECT_EQ(s.a2->parent(), s.a);
    EXPECT_EQ(s.c->parent(), s.tree.root());
    EXPECT_EQ(s.a2->row(), 1);
    EXPECT_EQ(s.c->row(), 2);
}

TEST(ImageTree, RemovingARowTakesItsSubtreeAndRenumbersTheSiblings)
{
    Sample s;
    s.tree.removeRow(s.a);
    EXPECT_EQ(walkOrder(s.tree), QStringList({"b", "c", "c1"}));
    EXPECT_EQ(s.b->row(), 0);
    EXPECT_EQ(s.c->row(), 1);
    EXPECT_EQ(s.c1->row(), 0);
}

TEST(ImageTree, RowsLeaveTheThumbnailQueueBeforeTheyAreFreed)
{
    Sample s;
    PendingThumbnails pending;
    s.tree.setPendingThumbnails(&pending);
    for (ImageNode* n : {s.a1x, s.b, s.a, s.a2, s.a1x, s.c1})
        pending.append(n);

    s.tree.removeRow(s.a);
    EXPECT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.takeFirst(), s.b);
    EXPECT_EQ(pending.takeFirst(), s.c1);

    pending.append(s.c1);
    s.tree.clear();
    EXPECT_EQ(pending.size(), 0u);
    EXPECT_TRUE(s.tree.isEmpty());
}

TEST(ImageTree, ReplaceRowsTakesOverAnotherTreesRows)
{
    Sample s;
    PendingThumbnails pending;
    s.tree.setPendingThumbnails(&pending);
    pending.append(s.b);

    ImageTree other;
    ImageNode* x = other.appendRow(nullptr, named("x"));
    other.appendRow(x, named("x1"));
    s.tree.replaceRows(other);

    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(walkOrder(s.tree), QStringList({"x", "x1"}));
    EXPECT_EQ(x->parent(), s.tree.root());
    EXPECT_EQ(pending.size(), 0u);

    s.tree.replaceRows(s.tree);
    EXPECT_EQ(walkOrder(s.tree), QStringList({"x", "x1"}));
}
