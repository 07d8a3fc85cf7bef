/*
 * Shows the list model as a tree and keeps selection and expansion in step with the rows' state
 * words. User changes arrive as signals and are written into the nodes. After a model reset the
 * path runs the other way: restoreRowStates() reads the nodes and sets the view. Setting a flag on
 * a node notifies nobody, so the two directions do not chase each other.
 */
#include "imagelist/rows/ImageListView.h"

#include "imagelist/rows/ImageListModel.h"

#include <QHeaderView>
#include <QItemSelection>

ImageListView::ImageListView(ImageListModel* model, QWidget* parent)
    : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("VST"));
    setModel(model);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(true);
    columns->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow until a column is set.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    for (int column = 0; column < ImageListModel::ColumnCount; ++column)
        columns->resizeSection(column, ImageListModel::defaultColumnWidth(column));
    // Resizing inside the handler emits the signal again, but with the minimum itself: 60 becomes
    // 100, and 100 is no longer below the limit, so it ends there.
    connect(columns, &QHeaderView::sectionResized, this, [columns](int column, int, int size) {
        if (column == ImageListModel::InformationColumn && size < kMinimumInformationWidth)
            columns->resizeSection(column, kMinimumInformationWidth);
    });

    // Needs setModel() first, which creates the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                storeSelection(deselected, false);
                storeSelection(selected, true);
            });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { m_model->node(index)->setExpanded(true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { m_model->node(index)->setExpanded(false); });
    // Connected after setModel(), so the base view's own reset runs first and does not wipe what
    // is restored.
    connect(model, &QAbstractItemModel::modelReset, this, &ImageListView::restoreRowStates);
}

void ImageListView::storeSelection(const QItemSelection& selection, bool selected)
{
    // A range covers siblings under one parent, and its bottom row is included. Column 0 stands
    // for the whole row.
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (ImageNode* node = m_model->node(m_model->index(row, 0, range.parent())))
                node->setSelected(selected);
        }
    }
}

void ImageListView::restoreRowStates()
{
    QItemSelection selection;
    const int lastColumn = ImageListModel::ColumnCount - 1;
    // Neighbouring selected rows make one range: a whole list selected stays
    // one range instead of one per row.
    const ImageNode* runStart = nullptr;
    const ImageNode* runEnd = nullptr;
    auto closeRun = [&] {
        if (runStart)
            selection.select(m_model->indexOf(runStart), m_model->indexOf(runEnd, lastColumn));
        runStart = runEnd = nullptr;
    };
    m_model->tree().forEachRow([&](const ImageNode& node) {
        if (node.isExpanded())
            setExpanded(m_model->indexOf(&node), true);
        if (!node.isSelected())
            return;
        // With siblings 0, 1, 2 and 5 selected and visited in that order, this gives the ranges
        // 0-2 and 5-5. A selected row under another parent in between also ends the run.
        if (runEnd && runEnd->parent() == node.parent() && runEnd->row() + 1 == node.row()) {
            runEnd = &node;
            return;
        }
        closeRun();
        runStart = runEnd = &node;
    });
    closeRun();
    if (!selection.isEmpty())
        selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool ImageListView::isRowOnScreen(const ImageNode* node) const
{
    const QModelIndex index = m_model->indexOf(node);
    if (!index.isValid())
        return false;
    // Collapsed parents hide their rows: those have no rectangle.
    const QRect rect = visualRect(index);
    // Only the vertical position counts. A rectangle 94 high with its top at -93 has its bottom at
    // 0 and still counts; at -94 it does not.
    return rect.isValid() && rect.bottom() >= 0 && rect.top() < viewport()->height();
}

void ImageListView::resetSelected()
{
    setUpdatesEnabled(false);
    // Both steps are needed: the flags are cleared without telling the view, and clearSelection()
    // reaches only rows the selection model holds.
    m_model->tree().forEachRow([](ImageNode& node) { node.setSelected(false); });
    selectionModel()->clearSelection();
    setUpdatesEnabled(true);
}
