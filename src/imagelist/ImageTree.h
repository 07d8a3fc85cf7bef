#pragma once

#include "imagelist/ImageNode.h"

#include <cstddef>
#include <vector>

class ImageTreeObserver;
class PendingThumbnails;

// The rows of the image list: a forest under an invisible root. Walks over
// all rows visit each row's children right after the row, in display order.
class ImageTree
{
public:
    ImageTree();
    ~ImageTree();
    ImageTree(const ImageTree&) = delete;
    ImageTree& operator=(const ImageTree&) = delete;
    // Takes over the rows only: the new tree has no observer and no queue.
    ImageTree(ImageTree&& source) noexcept;
    ImageTree& operator=(ImageTree&&) = delete;

    void setObserver(ImageTreeObserver* observer) { m_observer = observer; }
    // The thumbnail queue that rows must leave before they are freed. It is
    // taken to serve this list only.
    void setPendingThumbnails(PendingThumbnails* pending) { m_pending = pending; }

    ImageNode* root() { return &m_root; }
    const ImageNode* root() const { return &m_root; }
    int topLevelCount() const { return m_root.childCount(); }
    bool isEmpty() const { return m_root.childCount() == 0; }
    // Every row at every level.
    size_t totalCount() const;

    // parent nullptr (or the root) makes a top-level row.
    ImageNode* appendRow(ImageNode* parent, TImageEntry entry);
    // Frees the row with all its descendants.
    void removeRow(ImageNode* node);
    void clear();
    // Takes over all rows of source, which ends up empty; this tree's old
    // rows are freed.
    void replaceRows(ImageTree& source);

    // f(ImageNode&) for every row, each parent before its children.
    template <typename F> void forEachRow(F&& f) const;

private:
    template <typename F> static void walk(const ImageNode& from, F&& f);

    ImageNode m_root;
    ImageTreeObserver* m_observer = nullptr;
    PendingThumbnails* m_pending = nullptr;
};

template <typename F> void ImageTree::forEachRow(F&& f) const
{
    walk(m_root, f);
}

template <typename F> void ImageTree::walk(const ImageNode& from, F&& f)
{
    // No recursion: nesting depth is whatever a list file says.
    std::vector<ImageNode*> stack;
    for (int i = from.childCount() - 1; i >= 0; --i)
        stack.push_back(from.child(i));
    while (!stack.empty()) {
        ImageNode* node = stack.back();
        stack.pop_back();
        f(*node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.push_back(node->child(i));
    }
}
