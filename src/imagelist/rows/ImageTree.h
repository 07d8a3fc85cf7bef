#pragma once

#include "imagelist/rows/ImageNode.h"
#include "imagelist/rows/ImageTreeListener.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The rows of the image list: a forest under an invisible root, and the only
// place where rows are made, changed, moved or freed. Every change is told to
// the listeners (see ImageTreeListener.h for what they hear and when). Walks
// over all rows visit each row's children right after the row, in display
// order. Main thread only.
class ImageTree
{
public:
    // Where moveRow puts a row, relative to its target.
    enum class Place
    {
        Before,
        After,
        LastChild
    };

    ImageTree();
    ~ImageTree();
    ImageTree(const ImageTree&) = delete;
    ImageTree& operator=(const ImageTree&) = delete;
    // Takes over the rows only: the new tree has no listener.
    ImageTree(ImageTree&& source) noexcept;
    ImageTree& operator=(ImageTree&&) = delete;

    // A listener hears every later change until it is removed or destroyed.
    // Adding one that already listens here does nothing; one that listens to
    // another tree leaves that tree.
    void addListener(ImageTreeListener* listener);
    void removeListener(ImageTreeListener* listener);

    ImageNode* root() { return &m_root; }
    const ImageNode* root() const { return &m_root; }
    int topLevelCount() const { return m_root.childCount(); }
    bool isEmpty() const { return m_root.childCount() == 0; }
    // Every row at every level.
    size_t totalCount() const;
    // The row whose ImageNode::id() is id, or nullptr once it has gone; in
    // constant time, so that work done away from the rows can name its row
    // by id and find it again.
    ImageNode* findRow(uint64_t id) const;

    // A new row at position (0 to the parent's child count) among the
    // children of parent; nullptr (or the root) makes a top-level row.
    ImageNode* insertRow(ImageNode* parent, int position, ImageEntry entry);
    ImageNode* appendRow(ImageNode* parent, ImageEntry entry);

    // Replaces the row's entry.
    void updateEntry(ImageNode* row, ImageEntry entry);
    // Sets only the row's thumbnail key; nothing is announced when it is
    // already that.
    void setImageId(ImageNode* row, int32_t imageId);

    // Moves row with all its descendants to just before or after target,
    // among target's siblings, or to the end of target's children. Throws
    // ZintaraError when target is the row itself (for LastChild) or lies
    // inside the row's subtree; nothing has moved then.
    void moveRow(ImageNode* row, ImageNode* target, Place place);

    // Sorts the children of every parent, at every level, among
    // themselves: a stable sort by keyOf(entry), ordered by less. Nesting
    // never changes; nothing is announced when no row moves. Should keyOf
    // throw, nothing has changed.
    template <typename KeyOf, typename Less> void sortChildren(KeyOf keyOf, Less less);

    // Frees the row with all its descendants.
    void removeRow(ImageNode* row);
    // Frees the given rows, each with all its descendants. A row that lies
    // under another given row goes with that row; duplicates count once.
    // Neighbouring siblings are announced as one run. Linear in the number
    // of rows of the parents involved, whatever the pattern.
    void removeRows(std::vector<ImageNode*> rows);
    // A new, empty list: announced as a replacement.
    void clear();
    // Takes over all rows of source, which ends up empty; this tree's old
    // rows are freed.
    void replaceRows(ImageTree& source);

    // f(ImageNode&) for every row, each parent before its children.
    template <typename F> void forEachRow(F&& f) const;
    // f(ImageNode&) for row and every row under it, each parent before its
    // children.
    template <typename F> static void forEachInSubtree(const ImageNode* row, F&& f);
    // f(ImageNode&) for the rows first..last of parent and every row under
    // them: what a removal notification is about.
    template <typename F>
    static void forEachInRange(const ImageNode* parent, int first, int last, F&& f);

private:
    template <typename F> void notify(F&& f);
    void adopt(ImageNode* parent, int from);
    void assignIds(ImageNode* from);
    void removeRuns(ImageNode* parent, std::vector<int>& rows);
    // Each parent's children put in the order of their former positions.
    using SiblingOrders = std::vector<std::pair<ImageNode*, std::vector<int>>>;
    void applyOrders(const SiblingOrders& orders);

    void forgetIds(const ImageNode* parent, int first, int last);

    ImageNode m_root;
    uint64_t m_nextId = 1;
    // Every row's id with its row, kept with each insertion and removal.
    std::unordered_map<uint64_t, ImageNode*> m_rowsById;
    std::vector<ImageTreeListener*> m_listeners;
};

template <typename F> void ImageTree::forEachRow(F&& f) const
{
    if (m_root.childCount() > 0)
        forEachInRange(&m_root, 0, m_root.childCount() - 1, f);
}

template <typename F> void ImageTree::forEachInSubtree(const ImageNode* row, F&& f)
{
    forEachInRange(row->parent(), row->row(), row->row(), f);
}

template <typename F>
void ImageTree::forEachInRange(const ImageNode* parent, int first, int last, F&& f)
{
    // No recursion: nesting depth is whatever a list file says.
    std::vector<ImageNode*> stack;
    for (int i = last; i >= first; --i)
        stack.push_back(parent->child(i));
    while (!stack.empty()) {
        ImageNode* node = stack.back();
        stack.pop_back();
        f(*node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.push_back(node->child(i));
    }
}

template <typename KeyOf, typename Less> void ImageTree::sortChildren(KeyOf keyOf, Less less)
{
    using Key = std::decay_t<decltype(keyOf(std::declval<const ImageEntry&>()))>;
    // The rows lie scattered over the heap, and a sort of 100,000 of them
    // waits mostly for memory. So each row is read once, for its key and
    // for whether it has children, with the rows a few places ahead already
    // asked for; the orders are positions, so applying them reads only the
    // parents' child arrays.
    constexpr size_t kAhead = 8;
    SiblingOrders orders;
    std::vector<std::pair<Key, int>> keyed;
    std::vector<ImageNode*> parents{&m_root};
    while (!parents.empty()) {
        ImageNode* parent = parents.back();
        parents.pop_back();
        const auto& children = parent->m_children;
        const size_t count = children.size();
        keyed.clear();
        keyed.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(children[i + kAhead].get());
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            ImageNode* child = children[i].get();
            if (!child->m_children.empty())
                parents.push_back(child);
            if (count > 1)
                keyed.emplace_back(keyOf(child->m_entry), int(i));
        }
        if (count < 2)
            continue;
        // A merge sort: equal rows keep their order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
        size_t i = 0;
        while (i < count && keyed[i].second == int(i))
            ++i;
        if (i == count)
            continue;
        std::vector<int> order(count);
        for (i = 0; i < count; ++i)
            order[i] = keyed[i].second;
        orders.emplace_back(parent, std::move(order));
    }
    applyOrders(orders);
}

template <typename F> void ImageTree::notify(F&& f)
{
    for (ImageTreeListener* listener : m_listeners)
        f(*listener);
}
