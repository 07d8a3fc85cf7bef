#include "imagelist/ui/ImageListView.h"

#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageListModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

ImageEntry named(const QString& name)
{
    ImageEntry e;
    e.FileName = name;
    return e;
}

// Rows a, b (b1, b2), c; b1 selected and b expanded when states are given.
ImageTree sampleRows(bool withStates)
{
    ImageTree rows;
    rows.appendRow(nullptr, named("/a.jpg"));
    ImageNode* b = rows.appendRow(nullptr, named("/b.jpg"));
    ImageNode* b1 = rows.appendRow(b, named("/b1.jpg"));
    rows.appendRow(b, named("/b2.jpg"));
    rows.appendRow(nullptr, named("/c.jpg"));
    if (withStates) {
        b->setExpanded(true);
        b1->setSelected(true);
    }
    return rows;
}

QStringList selectedNames(ImageListView& view)
{
    QStringList out;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        out << view.imageModel()->node(index)->entry().FileName;
    out.sort();
    return out;
}

} // namespace

TEST(ImageListModel, ColumnsRowsAndNesting)
{
    ImageListModel model;
    ImageTree rows = sampleRows(false);
    model.tree().replaceRows(rows);

    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Number");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Preview");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Information");
    EXPECT_EQ(model.rowCount(), 3);

    const QModelIndex b = model.index(1, 0);
    const QModelIndex b2 = model.index(1, 2, b);
    EXPECT_EQ(model.rowCount(b), 2);
    EXPECT_EQ(model.rowCount(model.index(1, 2)), 0); // only the first column has children
    EXPECT_EQ(model.parent(b2), b);
    EXPECT_EQ(model.parent(b), QModelIndex());
    EXPECT_EQ(model.data(b2).toString(), "/b2.jpg");
    EXPECT_EQ(model.data(model.index(1, 0, b)).toString(), "2");
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "3");
    EXPECT_TRUE(model.data(model.index(0, 1)).isNull());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::SizeHintRole).toSize().height(), 94);
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_FALSE(model.index(0, 3).isValid());
}

TEST(ImageListModel, FollowsChangesOfTheTree)
{
    ImageListModel model;
    ImageTree rows = sampleRows(false);
    model.tree().replaceRows(rows);
    int inserted = 0, removed = 0, resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex& parent, int first, int last) {
                         EXPECT_EQ(parent, model.index(2, 0));
                         EXPECT_EQ(first, 0);
                         EXPECT_EQ(last, 0);
                         ++inserted;
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex& parent, int first, int) {
                         EXPECT_FALSE(parent.isValid());
                         EXPECT_EQ(first, 0);
                         ++removed;
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    const QPersistentModelIndex c = model.index(2, 2);
    model.tree().appendRow(model.node(model.index(2, 0)), named("/c1.jpg"));
    model.tree().removeRow(model.node(model.index(0, 0)));
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(removed, 1);
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(model.data(c).toString(), "/c.jpg");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "2");

    model.tree().clear();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ImageListView, IsTheListControlOfTheWindow)
{
    ImageListModel model;
    ImageListView view(&model);
    EXPECT_EQ(view.objectName(), "VST");
    EXPECT_EQ(view.header()->sectionSize(0), 75);
    EXPECT_EQ(view.header()->sectionSize(1), 124);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);

    model.tree().appendRow(nullptr, named("/a.jpg"));
    view.resize(600, 400);
    view.show();
    EXPECT_EQ(view.visualRect(model.index(0, 0)).height(), 94);
}

TEST(ImageListView, TakesSelectionAndExpansionFromLoadedRows)
{
    ImageListModel model;
    ImageListView view(&model);
    ImageTree rows = sampleRows(true);
    model.tree().replaceRows(rows);

    EXPECT_EQ(selectedNames(view), QStringList({"/b1.jpg"}));
    EXPECT_TRUE(view.isExpanded(model.index(1, 0)));
    EXPECT_FALSE(view.isExpanded(model.index(0, 0)));

    view.resetSelected();
    EXPECT_TRUE(selectedNames(view).isEmpty());
    model.tree().forEachRow([](const ImageNode& n) { EXPECT_FALSE(n.isSelected()); });
}

TEST(ImageListView, UserSelectionAndExpansionReachTheListFile)
{
    ImageListModel model;
    ImageListView view(&model);
    ImageTree rows = sampleRows(false);
    model.tree().replaceRows(rows);

    view.selectionModel()->select(model.index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(model.index(1, 0, model.index(1, 0)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.expand(model.index(1, 0));
    view.selectionModel()->select(model.index(0, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    view.selectionModel()->select(model.index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const ListFileReader::Result back = ListFileReader::read(ListFileWriter::write(model.tree()));
    ASSERT_TRUE(back.ok());
    QStringList selected, expanded;
    back.rows.forEachRow([&](const ImageNode& n) {
        if (n.isSelected())
            selected << n.entry().FileName;
        if (n.isExpanded())
            expanded << n.entry().FileName;
    });
    EXPECT_EQ(selected, QStringList({"/b2.jpg", "/c.jpg"}));
    EXPECT_EQ(expanded, QStringList({"/b.jpg"}));

    view.collapse(model.index(1, 0));
    EXPECT_FALSE(model.tree().root()->child(1)->isExpanded());
}

TEST(ImageListView, RestoresALargeSelectionAsFewRanges)
{
    ImageListModel model;
    ImageListView view(&model);
    ImageTree rows;
    for (int i = 0; i < 20000; ++i)
        rows.appendRow(nullptr, named(QString::number(i)))->setSelected(i != 5000);
    model.tree().replaceRows(rows);
    EXPECT_EQ(view.selectionModel()->selection().size(), 2);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 19999);
}

// "Information" takes the width the list has beyond the two fixed columns,
// growing and shrinking with the window, down to its minimum; only a list
// narrower than that scrolls sideways.
TEST(ImageListView, InformationColumnFillsTheListsWidth)
{
    ImageListModel model;
    model.tree().appendRow(nullptr, named("/a.jpg"));
    ImageListView view(&model);
    view.show();
    const QHeaderView* header = view.header();
    for (const int width : {600, 1100, 420, 250}) {
        SCOPED_TRACE(width);
        view.resize(width, 400);
        QCoreApplication::processEvents();
        const int room = view.viewport()->width() - 75 - 124;
        EXPECT_EQ(header->sectionSize(0), 75);
        EXPECT_EQ(header->sectionSize(1), 124);
        EXPECT_EQ(header->sectionSize(2), std::max(room, int(ImageListView::kMinimumInformationWidth)));
        EXPECT_EQ(view.horizontalScrollBar()->maximum() > 0,
                  room < ImageListView::kMinimumInformationWidth);
    }
}

namespace {

// Pixels of the viewport inside rect that are not the list's background.
int inkIn(ImageListView& view, const QRect& rect)
{
    const QImage shot = view.viewport()->grab().toImage();
    const QRgb base = view.palette().color(QPalette::Base).rgb();
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += (shot.pixel(x, y) | 0xFF000000u) != (base | 0xFF000000u);
    return ink;
}

} // namespace

// The line is drawn while the list has no row, whatever emptied it, and
// goes with the first row; the pop-up menu follows the same state.
TEST(ImageListView, AnEmptyListSaysHowToFillItAndOffersOnlyTheAddingActions)
{
    EXPECT_EQ(ImageListView::emptyListHint(),
              "Add pictures with File > Add folder... or drop them here");
    ImageListModel model;
    ImageListView view(&model);
    view.resize(500, 400);
    view.show();
    QMenu listMenu;
    listMenu.addAction(QStringLiteral("Delete"));
    EXPECT_EQ(view.popupMenu(&listMenu), &listMenu) << "no empty list menu set";
    QAction addFile(QStringLiteral("Add file...")), addFolder(QStringLiteral("Add folder..."));
    view.setEmptyListActions({&addFile, &addFolder});

    const QRect hint = view.emptyListHintRect();
    ASSERT_TRUE(view.viewport()->rect().contains(hint));
    // Below the first row, which would cover it.
    EXPECT_GT(hint.top(), ImageListModel::kRowHeight);
    const struct
    {
        const char* step;
        std::function<void()> change;
        bool empty;
    } steps[] = {
        {"new", [] {}, true},
        {"a row added", [&] { model.tree().appendRow(nullptr, named("/a.jpg")); }, false},
        {"the row removed", [&] { model.tree().removeRow(model.tree().root()->child(0)); }, true},
        {"a list of rows",
         [&] {
             ImageTree rows = sampleRows(false);
             model.tree().replaceRows(rows);
         },
         false},
        {"cleared", [&] { model.tree().clear(); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        QCoreApplication::processEvents();
        if (s.empty)
            EXPECT_GT(inkIn(view, hint), 50);
        else
            EXPECT_EQ(inkIn(view, hint), 0);
        QMenu* menu = view.popupMenu(&listMenu);
        if (s.empty) {
            ASSERT_NE(menu, &listMenu);
            EXPECT_EQ(menu->actions(), (QList<QAction*>{&addFile, &addFolder}));
        } else {
            EXPECT_EQ(menu, &listMenu);
        }
    }
}
