#include "ModelTesting.h"
#include "imagelist/editing/ListEditor.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

ImageEntry named(const QString& name)
{
    ImageEntry e;
    e.FileName = name;
    return e;
}

// Collects what the model tester reports; a test fails on any of it.
class TesterMessages
{
public:
    // Qt has one message handler for the whole process, so the previous one is kept and put back
    // at the end. The list is shared and emptied here, so two of these objects must not overlap.
    TesterMessages() { s_messages.clear(), m_previous = qInstallMessageHandler(&collect); }
    ~TesterMessages() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        // Messages of other categories are swallowed while this handler is installed.
        if (QByteArrayView(context.category) == QByteArrayView("qt.modeltest"))
            s_messages << text;
    }
    // Static because a Qt message handler is a plain function and gets no object to write to.
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// Gives "number:name" for the direct children of parent, such as "2:/4.jpg", so one comparison
// checks both the order and the numbering.
QStringList numbers(const ImageListModel& model, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r)
        out << model.index(r, ImageListModel::NumberColumn, parent).data().toString() + ":" +
                   model.index(r, ImageListModel::InformationColumn, parent).data().toString();
    return out;
}

} // namespace

TEST(ListModelSignals, EveryChangeOfTheRowsGivesTheMatchingModelSignals)
{
    TesterMessages messages;
    ImageListModel model;
    StableFirstColumn stable(&model);
    QAbstractItemModelTester tester(&stable,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ImageListView view(&model);
    ImageTree& tree = model.tree();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    for (int i = 1; i <= 8; ++i)
        tree.appendRow(nullptr, named(QStringLiteral("/%1.jpg").arg(i)));
    ImageNode* three = tree.root()->child(2);
    // Both go in at position 0, so the children end up as 3b, 3a. With /0.jpg in front, the top
    // level then runs from 0 to 8, and child(n) is /n.jpg.
    tree.insertRow(three, 0, named("/3a.jpg"));
    tree.insertRow(three, 0, named("/3b.jpg"));
    tree.insertRow(nullptr, 0, named("/0.jpg"));
    view.expandAll();
    // Keep selections and expansions alive: they are persistent indexes the
    // model must carry through every change.
    view.selectionModel()->select(model.indexOf(three->child(1)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.setCurrentIndex(model.indexOf(tree.root()->child(5)));
    const QPersistentModelIndex held(model.indexOf(tree.root()->child(7), 2));

    // The four moves go down, up, into a parent and out of it. The top level goes from 0 1 2 3 4 5
    // 6 7 8 to 0 2 3 4 5 1 6 7 8, then 6 0 2 3 4 5 1 7 8, then 6 0 2 3 5 1 7 8 with 4 under 3, and
    // last 6 3b 0 2 3 5 1 7 8.
    tree.moveRow(tree.root()->child(1), tree.root()->child(5), ImageTree::Place::After);
    tree.moveRow(tree.root()->child(6), tree.root()->child(0), ImageTree::Place::Before);
    tree.moveRow(tree.root()->child(4), three, ImageTree::Place::LastChild);
    tree.moveRow(three->child(0), tree.root()->child(0), ImageTree::Place::After);
    EXPECT_EQ(moves.size(), 4);

    tree.sortChildren([](const ImageEntry& e) { return e.FileName; }, std::greater<>());
    ASSERT_TRUE(held.isValid());
    // The held index must name the same node as a fresh index made from its row, so its position
    // and its node were updated together.
    EXPECT_EQ(model.node(held), model.node(model.index(held.row(), 2, held.parent())));

    ImageEntry e = three->entry();
    e.FileName = "/three.jpg";
    tree.updateEntry(three, e);
    // The spy has listened since the start, so a count of 1 also shows that the inserts, moves and
    // sort sent no dataChanged.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.indexOf(three, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.indexOf(three, ImageListModel::ColumnCount - 1));

    std::vector<ImageNode*> doomed;
    // The top level is now 8 7 6 5 3b 3 2 1 0, so this picks 8, 6, 5 and 3. The pointers are
    // collected first because positions shift once rows go.
    for (int r : {0, 2, 3, 5})
        doomed.push_back(tree.root()->child(r));
    // The parent of this row is already in the list, so removeRows gets a row together with its
    // own descendant.
    doomed.push_back(three->child(0));
    tree.removeRows(doomed);
    // This is /7.jpg, the row that held points to, so a persistent index loses its row here.
    tree.removeRow(tree.root()->child(0));
    // Everything up to here was done with fine-grained signals. A reset would drop the view's
    // selection and expansion.
    EXPECT_EQ(resets.size(), 0);

    ImageTree loaded;
    loaded.appendRow(nullptr, named("/new.jpg"));
    tree.replaceRows(loaded);
    EXPECT_EQ(resets.size(), 1);
    tree.clear();
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.rowCount(), 0);

    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('\n').toStdString();
}

TEST(ListModelSignals, EditingCommandsKeepTheNumbersRightAndDeleteInRuns)
{
    TesterMessages messages;
    ImageListModel model;
    StableFirstColumn stable(&model);
    QAbstractItemModelTester tester(&stable,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ImageListView view(&model);
    ListEditor editor(model.tree());
    for (int i = 1; i <= 6; ++i)
        model.tree().appendRow(nullptr, named(QStringLiteral("/%1.jpg").arg(i)));
    QSignalSpy removals(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    const auto selectRows = [&](std::initializer_list<int> rows) {
        view.selectionModel()->clearSelection();
        for (int r : rows)
            view.selectionModel()->select(model.index(r - 1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    selectRows({2, 3});
    editor.dropSelected(model.node(model.index(4, 0)), false);
    EXPECT_EQ(numbers(model), QStringList({"1:/1.jpg", "2:/4.jpg", "3:/5.jpg", "4:/2.jpg",
                                           "5:/3.jpg", "6:/6.jpg"}));
    editor.sort(ListSortKey::FileName, Qt::DescendingOrder);
    EXPECT_EQ(numbers(model), QStringList({"1:/6.jpg", "2:/5.jpg", "3:/4.jpg", "4:/3.jpg",
                                           "5:/2.jpg", "6:/1.jpg"}));
    // The selection followed its rows through the move and the sort.
    QStringList selected;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        selected << index.data(Qt::DisplayRole).toString();
    selected.sort();
    EXPECT_EQ(selected, QStringList({"4", "5"}));

    selectRows({1, 2, 4, 6});
    editor.deleteSelected();
    EXPECT_EQ(removals.size(), 3); // 6, then 4, then 1-2
    EXPECT_EQ(numbers(model), QStringList({"1:/4.jpg", "2:/2.jpg"}));
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('\n').toStdString();
}
