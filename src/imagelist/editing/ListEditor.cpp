#include "imagelist/editing/ListEditor.h"

#include "imagelist/rows/ImageTree.h"

ListEditor::ListEditor(ImageTree& tree) : m_tree(tree) {}

std::vector<ImageNode*> ListEditor::selectedRows() const
{
    std::vector<ImageNode*> rows;
    // A walk that does not descend into a selected row: what lies below it
    // goes with it.
    std::vector<ImageNode*> stack;
    const ImageNode* root = m_tree.root();
    // Pushed last to first, so that popping gives display order.
    for (int i = root->childCount() - 1; i >= 0; --i)
        stack.push_back(root->child(i));
    while (!stack.empty()) {
        ImageNode* node = stack.back();
        stack.pop_back();
        if (node->isSelected()) {
            rows.push_back(node);
            continue;
        }
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.push_back(node->child(i));
    }
    return rows;
}

bool ListEditor::deleteSelected()
{
    if (m_tree.isEmpty())
        return false;
    std::vector<ImageNode*> rows = selectedRows();
    if (rows.empty())
        return false;
    deleteRows(std::move(rows));
    return true;
}

void ListEditor::deleteRows(std::vector<ImageNode*> rows)
{
    // The thumbnail queue hears of the rows going, as every listener does:
    // its worker holds no row, only the jobs the queue hands out.
    m_tree.removeRows(std::move(rows));
}

void ListEditor::sort(ListSortKey key, Qt::SortOrder order)
{
    sortRows(m_tree, key, order);
}

bool ListEditor::acceptsDropOn(const ImageNode* target)
{
    // No target passes here, but dropSelected then returns false.
    return !target || !target->isSelected();
}

bool ListEditor::dropSelected(ImageNode* target, bool asChildren)
{
    // Collected before the first move, since each move changes the positions a walk would depend
    // on.
    const std::vector<ImageNode*> rows = selectedRows();
    if (rows.empty() || !target)
        return false;
    if (asChildren) {
        for (ImageNode* row : rows)
            m_tree.moveRow(row, target, ImageTree::Place::LastChild);
        target->setExpanded(true);
        return true;
    }
    if (rows.front()->row() < target->row()) {
        // Each row goes after the one moved before it: A and B dropped on T give T, A, B. Placing
        // both directly after T would give T, B, A.
        ImageNode* after = target;
        for (ImageNode* row : rows) {
            m_tree.moveRow(row, after, ImageTree::Place::After);
            after = row;
        }
    } else {
        // Here the target can stay the anchor: A goes before T, then B before T, giving A, B, T.
        for (ImageNode* row : rows)
            m_tree.moveRow(row, target, ImageTree::Place::Before);
    }
    return true;
}
