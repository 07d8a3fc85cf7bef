#pragma once

#include "imagelist/editing/ListSorting.h"

#include <vector>

class ImageNode;
class ImageTree;

// Every change of the list other than adding: deleting the selected rows,
// sorting and moving rows by a drop.
// Plain logic over the rows; the selection is read from the rows' state
// words, which the view keeps. Main thread only.
class ListEditor
{
public:
    explicit ListEditor(ImageTree& tree);

    // The selected rows in display order, leaving out any row that lies
    // under another selected row, since it goes wherever that row goes.
    std::vector<ImageNode*> selectedRows() const;

    // Deletes the selected rows with all their descendants. False when
    // nothing was selected.
    bool deleteSelected();
    // Deletes rows (as selectedRows() gives them) with their descendants.
    void deleteRows(std::vector<ImageNode*> rows);

    void sort(ListSortKey key, Qt::SortOrder order);

    // Whether a drop on target may happen: never on a selected row.
    // A drop where there is no row is left to the drop itself.
    static bool acceptsDropOn(const ImageNode* target);

    // Moves the selected rows onto target: with asChildren each becomes the
    // last child of target, in order, and target is marked expanded;
    // otherwise the block lands below target when the first selected row
    // stands before target among its siblings, above it otherwise, keeping
    // its order. Throws ZintaraError when a row would go into its own
    // subtree; rows moved before that stay moved. False when nothing moved
    // for want of a selection or a target.
    bool dropSelected(ImageNode* target, bool asChildren);

private:
    ImageTree& m_tree;
};
