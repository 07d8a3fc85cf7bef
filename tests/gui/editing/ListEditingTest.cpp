#include "imagelist/ui/ListEditing.h"

#include "ModelTesting.h"
#include "RecordingErrorSink.h"
#include "TestFiles.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/rows/ImageTree.h"
#include "imagelist/ui/ImageListView.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/RowThumbnails.h"
#include "thumbnailsui/ImageListDelegate.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ImageEntry named(const QString& name)
{
    ImageEntry e;
    e.FileName = name;
    return e;
}

// Visits nested rows too, a parent before its children, so the result shows the nesting order as
// one flat list.
QStringList namesIn(const ImageTree& tree)
{
    QStringList names;
    tree.forEachRow([&names](const ImageNode& n) { names << n.entry().FileName; });
    return names;
}

// The list as the window has it: model, view, the painter and what it asks
// (which takes out the rows whose file has gone), and the editing commands,
// with what they report counted.
struct Editing
{
    PendingThumbnails pending;
    ImageListModel model;
    ListModelTester tester{&model};
    RowThumbnails thumbnails{{model.tree(),
                              pending,
                              {[] { return true; }, [](const ThumbnailJob&) {},
                               [](int32_t) -> std::optional<QImage> { return std::nullopt; }},
                              [] { return nullptr; },
                              [] { return false; },
                              {}}};
    ImageListView view{&model};
    std::optional<Qt::SortOrder> answer;
    int asked = 0;
    int previewRestarts = 0;
    RecordingErrorSink errorSink;
    QStringList& errors = errorSink.shown;
    ListEditing editing{{&view,
                         [this] {
                             ++asked;
                             return answer;
                         },
                         [this] { ++previewRestarts; },
                         errorSink}};

    Editing()
    {
        model.tree().addListener(&pending);
        view.setItemDelegate(new ImageListDelegate({model, thumbnails}, &view));
        view.resize(640, 700);
    }

    // Counts top-level rows only, as they stand now. After rows 2 and 3 of four are deleted,
    // row(2) is the former row 4.
    ImageNode* row(int oneBased) { return model.tree().root()->child(oneBased - 1); }
    void select(std::initializer_list<int> rows)
    {
        view.selectionModel()->clearSelection();
        // Rows widens the selection to all columns, which selectedRows() requires before it
        // reports a row.
        for (int r : rows)
            view.selectionModel()->select(model.index(r - 1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST(ListEditing, DeleteTakesTheSelectedRowsOutOfListAndQueueAndRestartsThePreview)
{
    Editing e;
    TestDir dir;
    for (const char* name : {"1", "2", "3", "4"})
        e.model.tree().appendRow(nullptr, named(dir.write(name, "x")));
    e.model.tree().appendRow(e.row(2), named(dir.file("2a")));
    // The queue holds a nested row and a top-level one. Deleting row 2 takes its child "2a" along,
    // so only the former row 4 is still queued.
    e.pending.append(e.row(2)->child(0));
    e.pending.append(e.row(4));

    e.editing.deleteSelectedRows();
    EXPECT_EQ(e.previewRestarts, 0) << "nothing selected, nothing done";

    e.select({2, 3});
    e.editing.deleteSelectedRows();
    EXPECT_EQ(namesIn(e.model.tree()), QStringList({dir.file("1"), dir.file("4")}));
    EXPECT_EQ(e.pending.snapshot(), std::vector<uint64_t>{e.row(2)->id()});
    EXPECT_EQ(e.previewRestarts, 1);
    EXPECT_TRUE(e.view.selectionModel()->selectedRows().isEmpty());
}

TEST(ListEditing, SortKeyFollowsTheItemEvenWhenTheDirectionIsCancelled)
{
    Editing e;
    for (const char* name : {"/b/2.jpg", "/a/3.jpg", "/c/1.jpg"})
        e.model.tree().appendRow(nullptr, named(name));
    const QStringList before = namesIn(e.model.tree());

    e.editing.sortList(int(ListSortKey::Folder));
    EXPECT_EQ(e.asked, 1);
    EXPECT_EQ(e.editing.sortKey(), ListSortKey::Folder);
    EXPECT_EQ(namesIn(e.model.tree()), before);

    // The file names run against the folders. Folder descending and FileName ascending therefore
    // give the same list, while Folder ascending would give /a, /b, /c, so the second sort shows
    // that the new key was used.
    e.answer = Qt::DescendingOrder;
    e.editing.sortList(int(ListSortKey::Folder));
    EXPECT_EQ(namesIn(e.model.tree()), QStringList({"/c/1.jpg", "/b/2.jpg", "/a/3.jpg"}));
    e.answer = Qt::AscendingOrder;
    e.editing.sortList(int(ListSortKey::FileName));
    EXPECT_EQ(namesIn(e.model.tree()), QStringList({"/c/1.jpg", "/b/2.jpg", "/a/3.jpg"}));
    EXPECT_TRUE(e.errors.isEmpty());
}

TEST(ListEditing, DropsNestUnderCtrlAndARefusedMoveGoesToTheErrorBox)
{
    Editing e;
    for (const char* name : {"1", "2", "3", "4"})
        e.model.tree().appendRow(nullptr, named(name));
    e.view.show();

    e.select({4});
    EXPECT_FALSE(e.editing.canDropOn(e.row(4)));
    EXPECT_TRUE(e.editing.canDropOn(e.row(1)));
    e.editing.dropRowsOn(e.row(1), true);
    EXPECT_TRUE(e.view.isExpanded(e.model.indexOf(e.row(1))));
    ASSERT_EQ(e.row(1)->childCount(), 1);
    EXPECT_EQ(e.row(1)->child(0)->entry().FileName, "4");

    // "2" moves under "3a"; then "3" cannot go into its own child.
    ImageNode* inner = e.model.tree().appendRow(e.row(3), named("3a"));
    // The rows are moved one by one: "2" goes in, then "3" is refused. The refusal does not undo
    // the first move.
    e.select({2, 3});
    e.editing.dropRowsOn(inner, true);
    EXPECT_EQ(e.errors, QStringList("Target node cannot be a child node of the node to be moved."));
    EXPECT_EQ(namesIn(e.model.tree()), QStringList({"1", "4", "3", "3a", "2"}));
    EXPECT_EQ(inner->child(0)->entry().FileName, "2");
}

TEST(ListEditing, RowsWhoseFileIsGoneLeaveAfterThePaintsThoseOnAnUnreachableDiskStay)
{
    Editing e;
    TestDir dir;
    const QString present = dir.write("pics/here.jpg", "x");
    const QString folder = dir.file("pics");
    // Nothing but the root folder is left of its path: a disk that is away.
    const QString unreachable = QStringLiteral("/zintara-unplugged-disk/away.jpg");
    const QStringList rows = {
        dir.file("pics/gone1.jpg"),        present, folder, unreachable, dir.file("pics/gone2.jpg"),
        dir.file("pics/deleted/gone3.jpg")};
    for (const QString& name : rows)
        e.model.tree().appendRow(nullptr, named(name));
    e.pending.append(e.row(1));

    e.view.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.model.tree().totalCount() == 2; }, 5000));
    EXPECT_EQ(namesIn(e.model.tree()), QStringList({present, unreachable}));
    EXPECT_EQ(e.pending.size(), 0u);
}
