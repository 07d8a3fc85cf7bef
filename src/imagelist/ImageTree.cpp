/*
 * Keeps a tree of image rows in which each parent owns its children and each node stores its
 * parent and its index there, both of which every change must keep right. Adding, removing and
 * replacing rows are bracketed by a pair of observer calls, when an observer is set. Rows that go
 * are first taken out of the pending queue, if there is one, and freed while its lock is held.
 */
#include "imagelist/ImageTree.h"

#include "imagelist/ImageTreeObserver.h"
#include "imagelist/PendingThumbnails.h"

#include <mutex>

ImageTree::ImageTree() = default;

// The root lives inside the tree object, so top-level rows must be pointed at the new root; deeper
// rows keep their parents, whose nodes do not move.
ImageTree::ImageTree(ImageTree&& source) noexcept
{
    m_root.m_children = std::move(source.m_root.m_children);
    source.m_root.m_children.clear();
    for (auto& node : m_root.m_children)
        node->m_parent = &m_root;
}

// Deliberately neither tells the observer nor touches the queue: both may
// already be gone when the window that owns them is torn down.
ImageTree::~ImageTree() = default;

size_t ImageTree::totalCount() const
{
    size_t count = 0;
    forEachRow([&count](const ImageNode&) { ++count; });
    return count;
}

ImageNode* ImageTree::appendRow(ImageNode* parent, TImageEntry entry)
{
    // A null parent means the top level.
    if (!parent)
        parent = &m_root;
    const int row = parent->childCount();
    if (m_observer)
        m_observer->rowsAboutToBeInserted(parent, row, row);
    auto node = std::make_unique<ImageNode>();
    node->m_entry = std::move(entry);
    node->m_parent = parent;
    node->m_row = row;
    ImageNode* added = node.get();
    parent->m_children.push_back(std::move(node));
    if (m_observer)
        m_observer->rowsInserted();
    return added;
}

void ImageTree::removeRow(ImageNode* node)
{
    ImageNode* parent = node->m_parent;
    const int row = node->m_row;
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(parent, row, row);
    std::unique_ptr<ImageNode> doomed = std::move(parent->m_children[size_t(row)]);
    parent->m_children.erase(parent->m_children.begin() + row);
    // Later siblings move up by one: with row 1 of four removed, old rows 2 and 3 become 1 and 2.
    for (size_t i = size_t(row); i < parent->m_children.size(); ++i)
        parent->m_children[i]->m_row = int(i);
    if (m_pending) {
        std::scoped_lock guard(m_pending->lock());
        m_pending->remove(doomed.get());
        walk(*doomed, [this](const ImageNode& child) { m_pending->remove(&child); });
        // Freed before the lock is released, so that whoever takes the lock next finds no queued
        // pointer to a dead node.
        doomed.reset();
    }
    if (m_observer)
        m_observer->rowsRemoved();
}

void ImageTree::clear()
{
    // Swapping in an empty tree gives the same reset calls and queue clearing as any replacement.
    ImageTree empty;
    replaceRows(empty);
}

void ImageTree::replaceRows(ImageTree& source)
{
    // Replacing a tree with itself would otherwise free its own rows.
    if (&source == this)
        return;
    if (m_observer)
        m_observer->aboutToReset();
    std::vector<std::unique_ptr<ImageNode>> doomed = std::move(m_root.m_children);
    m_root.m_children = std::move(source.m_root.m_children);
    source.m_root.m_children.clear();
    // Row numbers stay valid because the order is unchanged; only the parent differs.
    for (auto& node : m_root.m_children)
        node->m_parent = &m_root;
    if (m_pending) {
        // Every queued row belonged to the rows that go now.
        std::scoped_lock guard(m_pending->lock());
        m_pending->clear();
        doomed.clear();
    }
    if (m_observer)
        m_observer->resetDone();
}
