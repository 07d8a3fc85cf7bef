#include "imagelist/editing/ListEditor.h"

#include "common/ZintaraError.h"
#include "imagelist/rows/ImageTree.h"
#include "thumbnails/PendingThumbnails.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

namespace {

ImageEntry named(const QString& name)
{
    ImageEntry e;
    e.FileName = name;
    return e;
}

// name, or name(children) for a parent, as the list shows them.
QStringList shape(const ImageTree& tree)
{
    std::function<QString(const ImageNode*)> show = [&](const ImageNode* n) {
        QStringList kids;
        for (int i = 0; i < n->childCount(); ++i)
            kids << show(n->child(i));
        return kids.isEmpty() ? n->entry().FileName
                              : n->entry().FileName + "(" + kids.join(' ') + ")";
    };
    QStringList out;
    for (int i = 0; i < tree.topLevelCount(); ++i)
        out << show(tree.root()->child(i));
    return out;
}

struct List
{
    ImageTree tree;
    PendingThumbnails pending;
    ListEditor editor{tree};

    // Top-level rows "1" to "n".
    explicit List(int n)
    {
        tree.addListener(&pending);
        for (int i = 1; i <= n; ++i)
            tree.appendRow(nullptr, named(QString::number(i)));
    }
    ImageNode* row(int oneBased) const { return tree.root()->child(oneBased - 1); }
    void select(std::initializer_list<ImageNode*> rows)
    {
        for (ImageNode* r : rows)
            r->setSelected(true);
    }
};

} // namespace

TEST(ListEditor, DropsWithoutCtrlLandBelowOrAboveTheTargetInTheirOrder)
{
    const struct
    {
        std::vector<int> selected;
        int target;
        QStringList order;
    } cases[] = {
        {{2, 3}, 5, {"1", "4", "5", "2", "3", "6"}}, {{5, 6}, 2, {"1", "5", "6", "2", "3", "4"}},
        {{1, 6}, 3, {"2", "3", "1", "6", "4", "5"}}, {{4}, 1, {"4", "1", "2", "3", "5", "6"}},
        {{3}, 4, {"1", "2", "4", "3", "5", "6"}},
    };
    for (const auto& c : cases) {
        List l(6);
        for (int s : c.selected)
            l.row(s)->setSelected(true);
        ImageNode* target = l.row(c.target);
        EXPECT_TRUE(ListEditor::acceptsDropOn(target));
        EXPECT_TRUE(l.editor.dropSelected(target, false));
        EXPECT_EQ(shape(l.tree), c.order) << "onto " << c.target;
    }
}

TEST(ListEditor, CtrlMakesEverySelectedRowTheTargetsLastChildAndExpandsIt)
{
    List l(6);
    ImageNode* one = l.row(1);
    l.tree.appendRow(one, named("1a"));
    l.select({l.row(4)});
    EXPECT_TRUE(l.editor.dropSelected(one, true));
    EXPECT_EQ(shape(l.tree), QStringList({"1(1a 4)", "2", "3", "5", "6"}));
    EXPECT_TRUE(one->isExpanded());

    one->child(1)->setSelected(false);
    l.select({l.row(4), l.row(3)}); // "5" and "3"
    EXPECT_TRUE(l.editor.dropSelected(l.row(2), true));
    EXPECT_EQ(shape(l.tree), QStringList({"1(1a 4)", "2(3 5)", "6"}));
}

TEST(ListEditor, RefusesASelectedTargetAndNothingHappensWithoutSelectionOrTarget)
{
    List l(4);
    l.select({l.row(2)});
    EXPECT_FALSE(ListEditor::acceptsDropOn(l.row(2)));
    EXPECT_TRUE(ListEditor::acceptsDropOn(l.row(3)));
    EXPECT_FALSE(l.editor.dropSelected(nullptr, false));
    l.row(2)->setSelected(false);
    EXPECT_FALSE(l.editor.dropSelected(l.row(3), false));
    EXPECT_EQ(shape(l.tree), QStringList({"1", "2", "3", "4"}));
}

TEST(ListEditor, AMoveIntoTheMovedRowsOwnSubtreeIsRefusedRowsMovedBeforeStayMoved)
{
    List l(3);
    ImageNode* child = l.tree.appendRow(l.row(3), named("3a"));
    // "1" goes first, then "3" would go under its own child.
    l.select({l.row(1), l.row(3)});
    try {
        l.editor.dropSelected(child, true);
        ADD_FAILURE() << "no refusal";
    } catch (const ZintaraError& e) {
        EXPECT_EQ(e.message(), "Target node cannot be a child node of the node to be moved.");
    }
    EXPECT_EQ(shape(l.tree), QStringList({"2", "3(3a(1))"}));
}

TEST(ListEditor, DeletesTheSelectionOnceWithItsSubtreesAndEmptiesTheQueue)
{
    List l(5);
    ImageNode* parent = l.row(2);
    ImageNode* child = l.tree.appendRow(parent, named("2a"));
    ImageNode* grandchild = l.tree.appendRow(child, named("2aa"));
    for (ImageNode* r : {grandchild, l.row(4), l.row(1), child})
        l.pending.append(r);
    l.select({parent, child, l.row(4)});
    EXPECT_EQ(l.editor.selectedRows(), (std::vector<ImageNode*>{parent, l.row(4)}));

    EXPECT_TRUE(l.editor.deleteSelected());
    EXPECT_EQ(shape(l.tree), QStringList({"1", "3", "5"}));
    EXPECT_EQ(l.pending.size(), 1u);
    EXPECT_EQ(l.pending.takeFirst(), l.row(1)->id());
    EXPECT_FALSE(l.editor.deleteSelected());
}

// The thumbnail worker holds no row: a deletion while it takes jobs needs
// no lock of the editor's, the queue hears of the rows going and hands out
// none of them afterwards (ThreadSanitizer watches the two threads).
TEST(ListEditor, RowsDeletedWhileAWorkerTakesJobsAreNotHandedOutAfterwards)
{
    List l(400);
    std::vector<uint64_t> ids;
    std::unordered_set<uint64_t> shown;
    for (int i = 1; i <= 400; ++i) {
        ids.push_back(l.row(i)->id());
        shown.insert(l.row(i)->id());
    }
    l.pending.setShown(shown);
    for (int i = 1; i <= 400; ++i)
        l.pending.append(l.row(i));
    std::atomic<bool> deleted = false;
    std::vector<uint64_t> takenAfter;
    std::thread worker([&] {
        for (;;) {
            const bool wasDeleted = deleted;
            const std::optional<ThumbnailJob> job = l.pending.takeJob();
            if (!job)
                break;
            if (wasDeleted)
                takenAfter.push_back(job->rowId);
        }
    });
    // Every other row, one at a time, as clicks on "Delete" would.
    for (int i = 400; i >= 1; i -= 2) {
        l.select({l.row(i)});
        l.editor.deleteSelected();
    }
    deleted = true;
    worker.join();
    EXPECT_EQ(l.tree.topLevelCount(), 200);
    for (const uint64_t id : takenAfter) {
        const size_t at = size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
        EXPECT_EQ(at % 2, 0u) << "a deleted row was handed out: row " << at + 1;
    }
    EXPECT_EQ(l.pending.waiting(), 0u);
}
