/*
 * Exercises the image tree by changing small sample trees and checking their nesting, row ids and
 * listener messages. Sample supplies a nested tree and Flat a numbered top level with a Recorder
 * attached. The Recorder logs the start of each change and checks that the matching end follows
 * before another change begins. PendingThumbnails is tested as a second kind of listener, whose
 * queue of row ids must lose the rows that leave the tree.
 */
#include "imagelist/rows/ImageTree.h"

#include "common/ZintaraError.h"
#include "thumbnails/PendingThumbnails.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

ImageEntry named(const char* name)
{
    ImageEntry e;
    e.FileName = QString::fromLatin1(name);
    return e;
}

// The walk hands out a parent before its children and leaves out the root, so the list gives
// nesting order without showing depth.
QStringList walkOrder(const ImageTree& tree)
{
    QStringList names;
    tree.forEachRow([&names](const ImageNode& n) { names << n.entry().FileName; });
    return names;
}

// a (a1 (a1x), a2), b, c (c1)
struct Sample
{
    // Members are initialised in the order they are declared, so the tree must stand first and
    // each parent before its children. The rows are deliberately not added in walk order: a1x is
    // added sixth but walked third. Both nullptr and the root name the top level as parent.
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
    // A row's position counts from zero among its siblings, not over the whole tree, so a2 is 1
    // although it is walked fourth.
    EXPECT_EQ(s.a2->row(), 1);
    EXPECT_EQ(s.c->row(), 2);
}

TEST(ImageTree, RemovingARowTakesItsSubtreeAndRenumbersTheSiblings)
{
    Sample s;
    // Without a, the top-level rows b and c move from 1 and 2 to 0 and 1. The child c1 keeps 0,
    // because its own siblings did not change.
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
    s.tree.addListener(&pending);
    // Six entries are queued, with a1x in there twice. Removing a must drop both of them together
    // with a and a2, which leaves b and c1 in their order.
    for (ImageNode* n : {s.a1x, s.b, s.a, s.a2, s.a1x, s.c1})
        pending.append(n);

    s.tree.removeRow(s.a);
    EXPECT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.takeFirst(), s.b->id());
    EXPECT_EQ(pending.takeFirst(), s.c1->id());

    // The two calls to takeFirst emptied the queue, so a row is queued again to give clear()
    // something to drop.
    pending.append(s.c1);
    s.tree.clear();
    EXPECT_EQ(pending.size(), 0u);
    EXPECT_TRUE(s.tree.isEmpty());
}

TEST(ImageTree, ReplaceRowsTakesOverAnotherTreesRows)
{
    Sample s;
    PendingThumbnails pending;
    s.tree.addListener(&pending);
    pending.append(s.b);

    ImageTree other;
    ImageNode* x = other.appendRow(nullptr, named("x"));
    other.appendRow(x, named("x1"));
    // The nodes themselves change trees: x stays a usable pointer and gets the root of the
    // receiving tree as its parent. The old row b goes, which empties the queue.
    s.tree.replaceRows(other);

    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(walkOrder(s.tree), QStringList({"x", "x1"}));
    EXPECT_EQ(x->parent(), s.tree.root());
    EXPECT_EQ(pending.size(), 0u);

    // Replacing a tree by itself must not clear the rows before taking them over.
    s.tree.replaceRows(s.tree);
    EXPECT_EQ(walkOrder(s.tree), QStringList({"x", "x1"}));
}

namespace {

// Writes down every notification with the rows' names, and checks that
// "about to" and "done" come in pairs with the same arguments.
class Recorder : public ImageTreeListener
{
public:
    QStringList log;

    static QString name(const ImageNode* n)
    {
        // The root is recognised by having no parent, since it carries no file name to log.
        return n->parent() ? n->entry().FileName : QStringLiteral("root");
    }
    void rowsAboutToBeInserted(const ImageNode* p, int f, int l) override
    {
        open(QStringLiteral("insert %1 %2-%3").arg(name(p)).arg(f).arg(l));
    }
    void rowsInserted(const ImageNode* p, int f, int l) override
    {
        close(QStringLiteral("insert %1 %2-%3").arg(name(p)).arg(f).arg(l));
    }
    void rowsAboutToBeRemoved(const ImageNode* p, int f, int l) override
    {
        QStringList going;
        // The rows are still in the tree at this point, so their names can be collected,
        // descendants included. After the removal this would be too late.
        ImageTree::forEachInRange(p, f, l, [&](const ImageNode& n) { going << name(&n); });
        open(
            QStringLiteral("remove %1 %2-%3 (%4)").arg(name(p)).arg(f).arg(l).arg(going.join(',')));
        // The closing call can no longer list the names, so the text without them is kept apart
        // for comparing parent and range.
        m_removing = QStringLiteral("remove %1 %2-%3").arg(name(p)).arg(f).arg(l);
    }
    void rowsRemoved(const ImageNode* p, int f, int l) override
    {
        // Compared with m_removing instead of through close(), because m_open also holds the names
        // of the rows that went.
        EXPECT_EQ(m_removing, QStringLiteral("remove %1 %2-%3").arg(name(p)).arg(f).arg(l));
        m_open.clear();
    }
    void rowsAboutToBeMoved(const ImageNode* sp, int f, int l, const ImageNode* dp, int d) override
    {
        open(QStringLiteral("move %1 %2-%3 to %4 %5")
                 .arg(name(sp))
                 .arg(f)
                 .arg(l)
                 .arg(name(dp))
                 .arg(d));
    }
    void rowsMoved(const ImageNode* sp, int f, int l, const ImageNode* dp, int d) override
    {
        close(QStringLiteral("move %1 %2-%3 to %4 %5")
                  .arg(name(sp))
                  .arg(f)
                  .arg(l)
                  .arg(name(dp))
                  .arg(d));
    }
    void rowsAboutToBeSorted() override { open(QStringLiteral("sort")); }
    void rowsSorted() override { close(QStringLiteral("sort")); }
    // An entry change has no closing call, so it is logged directly and leaves m_open alone.
    void entryChanged(const ImageNode* row) override { log << "changed " + name(row); }
    void aboutToReplaceAll() override { open(QStringLiteral("replace")); }
    void allReplaced() override { close(QStringLiteral("replace")); }

private:
    // Changes must not nest: a second opening before the first is closed fails here. The log is
    // written on opening, so a paired change appears in it once.
    void open(const QString& what)
    {
        EXPECT_TRUE(m_open.isEmpty()) << "inside " << m_open.toStdString();
        m_open = what;
        log << what;
    }
    // The closing text is built from its own arguments, so a parent or range that differs from the
    // announced one fails the comparison.
    void close(const QString& what)
    {
        EXPECT_EQ(m_open, what);
        m_open.clear();
    }
    QString m_open;
    QString m_removing;
};

// Turns the nesting into text, with one string for each top-level row. On the way down it also
// checks that every child knows its parent and its position, so a test that compares shapes checks
// those links too.
QStringList shape(const ImageTree& tree)
{
    // name, or name(children) for a parent
    QStringList out;
    // A std::function is used because the lambda calls itself by name, which it can do through the
    // captured variable.
    std::function<QString(const ImageNode*)> show = [&](const ImageNode* n) {
        QStringList kids;
        for (int i = 0; i < n->childCount(); ++i) {
            EXPECT_EQ(n->child(i)->row(), i);
            EXPECT_EQ(n->child(i)->parent(), n);
            kids << show(n->child(i));
        }
        return kids.isEmpty() ? n->entry().FileName
                              : n->entry().FileName + "(" + kids.join(' ') + ")";
    };
    for (int i = 0; i < tree.topLevelCount(); ++i)
        out << show(tree.root()->child(i));
    return out;
}

// Rows named "1" to "n" at the top level.
struct Flat
{
    ImageTree tree;
    Recorder recorder;
    std::vector<ImageNode*> rows;
    // The recorder is attached after the rows are appended, so the log starts out empty.
    explicit Flat(int n)
    {
        for (int i = 1; i <= n; ++i)
            rows.push_back(tree.appendRow(nullptr, named(QByteArray::number(i).constData())));
        tree.addListener(&recorder);
    }
    // The index is the number in the row's name, not its present position: f[2] is still the row
    // "2" after it has been moved.
    ImageNode* operator[](int oneBased) const { return rows[size_t(oneBased - 1)]; }
};

} // namespace

// A row named by its id is found again while it lives, through moves,
// sorts and a move of the whole tree, and never once it has gone: an id is
// not handed out twice, not even to the rows of a list read later.
TEST(ImageTree, RowsAreFoundByIdUntilTheyGo)
{
    Sample s;
    const std::vector<ImageNode*> all{s.a, s.b, s.a1, s.a2, s.c, s.a1x, s.c1};
    for (ImageNode* row : all)
        EXPECT_EQ(s.tree.findRow(row->id()), row) << row->entry().FileName.toStdString();
    // Zero is no row's id, which lets takeFirst() of the thumbnail queue return it when nothing is
    // left.
    EXPECT_EQ(s.tree.findRow(0), nullptr);

    // With c1 now below a1x, removing a1 later takes a1x and c1 along. That is why c1 is among the
    // ids expected to be gone.
    s.tree.moveRow(s.c1, s.a1x, ImageTree::Place::LastChild);
    s.tree.sortChildren([](const ImageEntry& e) { return e.FileName; }, std::greater<>());
    EXPECT_EQ(s.tree.findRow(s.c1->id()), s.c1);

    // The ids are copied out while the rows live, because the pointers must not be followed after
    // the removal.
    const uint64_t a1x = s.a1x->id(), c1 = s.c1->id(), b = s.b->id();
    s.tree.removeRows({s.a1, s.b});
    for (uint64_t gone : {a1x, c1, b})
        EXPECT_EQ(s.tree.findRow(gone), nullptr) << gone;
    EXPECT_EQ(s.tree.findRow(s.a2->id()), s.a2);

    ImageTree moved(std::move(s.tree));
    EXPECT_EQ(moved.findRow(s.a2->id()), s.a2);
    // Looks into the moved-from tree on purpose: its index of ids must have gone along with the
    // rows.
    EXPECT_EQ(s.tree.findRow(s.a2->id()), nullptr);

    const uint64_t a2 = s.a2->id();
    ImageTree loaded;
    ImageNode* x = loaded.appendRow(nullptr, named("x"));
    ImageNode* x1 = loaded.appendRow(x, named("x1"));
    moved.replaceRows(loaded);
    EXPECT_EQ(moved.findRow(a2), nullptr);
    EXPECT_EQ(moved.findRow(x->id()), x);
    EXPECT_EQ(moved.findRow(x1->id()), x1);
    // The two rows were made by different trees, so their ids must come from a common, rising
    // sequence and not from a count kept in each tree.
    EXPECT_GT(x->id(), a2) << "an id of the old list handed out again";
    EXPECT_EQ(loaded.findRow(x->id()), nullptr);
    // The id is taken before clear() frees the row.
    const uint64_t xId = x->id();
    moved.clear();
    EXPECT_EQ(moved.findRow(xId), nullptr);
}

TEST(ImageTree, InsertsAtAPositionAndTellsItsListeners)
{
    Flat f(3);
    f.tree.insertRow(nullptr, 1, named("x"));
    // The second row goes below "3", so its range 0-0 counts among the children of "3" and not at
    // the top level.
    f.tree.insertRow(f[3], 0, named("y"));
    EXPECT_EQ(shape(f.tree), QStringList({"1", "x", "2", "3(y)"}));
    EXPECT_EQ(f.recorder.log, QStringList({"insert root 1-1", "insert 3 0-0"}));
    EXPECT_NE(f[1]->id(), f[2]->id());
}

TEST(ImageTree, MovesAnnounceQtsDestinationRowAndSkipMovesThatChangeNothing)
{
    // The destination in the log is numbered as before the move. Row "2" placed after "5" is
    // announced with 5, the gap behind index 4, although it ends up at index 4 once its old place
    // has closed. The last three cases name the place where the row already stands, so their logs
    // are empty.
    const struct
    {
        int row, target;
        ImageTree::Place place;
        QStringList order;
        QStringList log;
    } cases[] = {
        {2,
         5,
         ImageTree::Place::After,
         {"1", "3", "4", "5", "2", "6"},
         {"move root 1-1 to root 5"}},
        {5,
         2,
         ImageTree::Place::Before,
         {"1", "5", "2", "3", "4", "6"},
         {"move root 4-4 to root 1"}},
        {6, 1, ImageTree::Place::LastChild, {"1(6)", "2", "3", "4", "5"}, {"move root 5-5 to 1 0"}},
        {2, 3, ImageTree::Place::Before, {"1", "2", "3", "4", "5", "6"}, {}},
        {2, 1, ImageTree::Place::After, {"1", "2", "3", "4", "5", "6"}, {}},
        {2, 2, ImageTree::Place::After, {"1", "2", "3", "4", "5", "6"}, {}},
    };
    for (const auto& c : cases) {
        Flat f(6);
        f.tree.moveRow(f[c.row], f[c.target], c.place);
        EXPECT_EQ(shape(f.tree), c.order) << c.row << " to " << c.target;
        EXPECT_EQ(f.recorder.log, c.log) << c.row << " to " << c.target;
    }
}

TEST(ImageTree, AMoveIntoTheRowsOwnSubtreeIsRefusedAndChangesNothing)
{
    Sample s;
    Recorder recorder;
    s.tree.addListener(&recorder);
    const QStringList before = shape(s.tree);
    // The targets are a grandchild, a place among the row's own children, and the row itself. Each
    // would cut the subtree off from the root.
    for (auto [row, target, place] : {std::tuple{s.a, s.a1x, ImageTree::Place::LastChild},
                                      std::tuple{s.a, s.a1, ImageTree::Place::Before},
                                      std::tuple{s.a, s.a, ImageTree::Place::LastChild}}) {
        try {
            s.tree.moveRow(row, target, place);
            ADD_FAILURE() << "moved";
        } catch (const ZintaraError& e) {
            EXPECT_EQ(e.message(), "Target node cannot be a child node of the node to be moved.");
        }
    }
    EXPECT_EQ(shape(s.tree), before);
    // An empty log shows that the refusal comes before any listener is told, so no opening call is
    // left without its closing one.
    EXPECT_TRUE(recorder.log.isEmpty());
    // Moving a row with its subtree out from under its parent is fine.
    s.tree.moveRow(s.a1, s.c, ImageTree::Place::After);
    EXPECT_EQ(shape(s.tree), QStringList({"a(a2)", "b", "c(c1)", "a1(a1x)"}));
}

TEST(ImageTree, RemovingManyRowsAnnouncesEachRunOfNeighboursOnceLastFirst)
{
    Sample s;
    Recorder recorder;
    s.tree.addListener(&recorder);
    ImageNode* d = s.tree.appendRow(nullptr, named("d"));
    // Drops the message about inserting d, so the log holds removals alone.
    recorder.log.clear();
    // a1x goes with a; c1 and a2 are children of parents that stay or go.
    s.tree.removeRows({s.c1, d, s.a1x, s.a, s.c, s.a, nullptr});
    EXPECT_EQ(recorder.log,
              QStringList({"remove root 2-3 (c,c1,d)", "remove root 0-0 (a,a1,a1x,a2)"}));
    EXPECT_EQ(shape(s.tree), QStringList({"b"}));

    Flat f(7);
    // The order of the request does not matter: indexes 6, 1, 4, 2, 0 become the runs 6-6, 4-4 and
    // 0-2.
    f.tree.removeRows({f[7], f[2], f[5], f[3], f[1]});
    EXPECT_EQ(f.recorder.log, QStringList({"remove root 6-6 (7)", "remove root 4-4 (5)",
                                           "remove root 0-2 (1,2,3)"}));
    EXPECT_EQ(shape(f.tree), QStringList({"4", "6"}));

    f.recorder.log.clear();
    f.tree.clear();
    // Emptying the tree is announced as one replacement, not as removals row by row.
    EXPECT_EQ(f.recorder.log, QStringList({"replace"}));
    EXPECT_TRUE(f.tree.isEmpty());
}

TEST(ImageTree, SortingReordersEveryParentsChildrenAndKeepsTheNesting)
{
    Sample s;
    Recorder recorder;
    s.tree.addListener(&recorder);
    // The ids are sorted so that the comparison tells whether the same rows are still there,
    // regardless of their order.
    const auto ids = [&] {
        std::vector<uint64_t> out;
        s.tree.forEachRow([&](const ImageNode& n) { out.push_back(n.id()); });
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<uint64_t> before = ids();
    const auto byName = [](const ImageEntry& e) { return e.FileName; };
    s.tree.sortChildren(byName, std::greater<>());
    EXPECT_EQ(shape(s.tree), QStringList({"c(c1)", "b", "a(a2 a1(a1x))"}));
    EXPECT_EQ(recorder.log, QStringList({"sort"}));
    EXPECT_EQ(ids(), before);
    // Every row's position follows the new order.
    s.tree.forEachRow([](const ImageNode& n) { EXPECT_EQ(n.parent()->child(n.row()), &n); });

    // A key that cannot be had leaves every row in place, also when the
    // parents met before it were already sorted.
    recorder.log.clear();
    const auto failingAtA1 = [](const ImageEntry& e) {
        if (e.FileName == "a1")
            throw std::runtime_error("no key");
        return e.FileName;
    };
    // std::less would turn the present descending order around, so a top level sorted before the
    // key of a1 failed would show in the shape.
    EXPECT_THROW(s.tree.sortChildren(failingAtA1, std::less<>()), std::runtime_error);
    EXPECT_EQ(shape(s.tree), QStringList({"c(c1)", "b", "a(a2 a1(a1x))"}));
    EXPECT_TRUE(recorder.log.isEmpty());

    // Sorting what is already in order is not announced.
    s.tree.sortChildren(byName, std::greater<>());
    EXPECT_TRUE(recorder.log.isEmpty());
}

TEST(ImageTree, EntryUpdatesAndReplacementsAreAnnounced)
{
    Flat f(2);
    ImageEntry e = f[1]->entry();
    e.ImageId = 7;
    // The file name stays "1" in the changed copy, so the recorder logs the row under that name.
    f.tree.updateEntry(f[1], e);
    EXPECT_EQ(f[1]->entry().ImageId, 7);

    ImageTree other;
    other.appendRow(nullptr, named("x"));
    f.tree.replaceRows(other);
    EXPECT_EQ(f.recorder.log, QStringList({"changed 1", "replace"}));
    EXPECT_EQ(shape(f.tree), QStringList({"x"}));
}

TEST(ImageTree, ListenersAndTreesMayGoInEitherOrder)
{
    auto tree = std::make_unique<ImageTree>();
    {
        // The inner scope ends this listener while the tree lives on. The next append would call a
        // dead object if the listener had not been taken off.
        Recorder early;
        tree->addListener(&early);
        EXPECT_EQ(early.listenedTree(), tree.get());
    }
    tree->appendRow(nullptr, named("a")); // the gone listener is not called
    Recorder late;
    tree->addListener(&late);
    tree.reset();
    // This listener outlives its tree, so its pointer to the tree must have been cleared.
    EXPECT_EQ(late.listenedTree(), nullptr);
}

TEST(PendingThumbnails, AQueuedRowLeavesWithItsDescendantsAndIsNotMistakenForANewRow)
{
    Sample s;
    PendingThumbnails pending;
    s.tree.addListener(&pending);
    // The same row may be queued more than once: b goes in twice and must come out twice.
    for (ImageNode* n : {s.a1, s.b, s.a1x, s.c1, s.b})
        pending.append(n);
    const uint64_t served = pending.snapshot().front();
    EXPECT_EQ(served, s.a1->id());

    s.tree.removeRows({s.a});
    // The served row is gone; its id names no other row.
    EXPECT_FALSE(pending.contains(served));
    EXPECT_EQ(pending.size(), 3u);
    // Of five entries a1 and a1x leave with their ancestor a. The rest keep their order, and
    // reading the snapshot takes nothing out.
    EXPECT_EQ(pending.snapshot(), (std::vector<uint64_t>{s.b->id(), s.c1->id(), s.b->id()}));
    // c1 moves from second place to the front, and the two entries for b keep their places behind
    // it.
    pending.moveToFront(s.c1);
    EXPECT_EQ(pending.snapshot(), (std::vector<uint64_t>{s.c1->id(), s.b->id(), s.b->id()}));
    s.tree.removeRow(s.c);
    EXPECT_EQ(pending.takeFirst(), s.b->id());
    EXPECT_EQ(pending.takeFirst(), s.b->id());
    EXPECT_EQ(pending.takeFirst(), 0u);
    EXPECT_EQ(pending.size(), 0u);
}

TEST(PendingThumbnails, FreeingManyQueuedRowsKeepsTheRestInOrder)
{
    Flat f(1000);
    PendingThumbnails pending;
    f.tree.addListener(&pending);
    for (ImageNode* n : f.rows)
        pending.append(n);
    std::vector<ImageNode*> odd;
    // Taking every other row leaves no neighbours to join, so the removal falls into 500 runs of
    // one row each.
    for (int i = 1; i <= 1000; i += 2)
        odd.push_back(f[i]);
    f.tree.removeRows(odd);
    EXPECT_EQ(pending.size(), 500u);
    for (int i = 2; i <= 1000; i += 2)
        EXPECT_EQ(pending.takeFirst(), f[i]->id());
    EXPECT_FALSE(pending.takeFirst());
}
