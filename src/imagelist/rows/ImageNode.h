#pragma once

#include "imagelist/rows/ImageEntry.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// One row of the image list. Its entry and its place in the tree change only
// through ImageTree, so that every listener hears of it; the state word
// (selection, expansion) is the view's and may be set by anyone on the main
// thread.
class ImageNode
{
public:
    // The list control's state word as the list file stores it.
    enum StateFlag : uint16_t
    {
        Initialized = 0x0001,
        Expanded = 0x0020,
        Selected = 0x0100,
    };

    ImageNode() = default;
    ~ImageNode();
    ImageNode(const ImageNode&) = delete;
    ImageNode& operator=(const ImageNode&) = delete;

    const ImageEntry& entry() const { return m_entry; }

    // Unique among the rows of the tree that holds the row, never reused
    // there, kept while the row lives (moves and sorts included). Lets a
    // thread that must not touch rows recognise one that was freed.
    uint64_t id() const { return m_id; }

    uint16_t states() const { return m_states; }
    void setStates(uint16_t states) { m_states = states; }
    bool isSelected() const { return m_states & Selected; }
    void setSelected(bool on) { setFlag(Selected, on); }
    bool isExpanded() const { return m_states & Expanded; }
    void setExpanded(bool on) { setFlag(Expanded, on); }

    // The invisible root of a tree has no parent; top-level rows have the root.
    ImageNode* parent() const { return m_parent; }
    // Position among the siblings, from 0.
    int row() const
    {
        return m_parent && m_index >= m_parent->m_gapStart ? m_index - m_parent->m_gapSize
                                                           : m_index;
    }
    int childCount() const { return int(m_children.size()) - m_gapSize; }
    ImageNode* child(int row) const
    {
        return m_children[size_t(row < m_gapStart ? row : row + m_gapSize)].get();
    }
    // True when this row lies under ancestor, at any depth.
    bool isDescendantOf(const ImageNode* ancestor) const;

private:
    friend class ImageTree;

    void setFlag(uint16_t flag, bool on)
    {
        m_states = on ? uint16_t(m_states | flag) : uint16_t(m_states & ~flag);
    }

    // The links come first and the entry right after them, so that a walk
    // over many rows (sorting, removing) finds what it reads in the fewest
    // cache lines.
    ImageNode* m_parent = nullptr;
    std::vector<std::unique_ptr<ImageNode>> m_children;
    // Where the row sits in its parent's m_children.
    int m_index = 0;
    // While ImageTree removes many runs of children, the freed places
    // gather in one gap that moves towards the front, so that each
    // remaining child is shifted once in all instead of once per run.
    // Children from m_gapStart on sit m_gapSize places further back.
    int m_gapStart = INT_MAX;
    int m_gapSize = 0;
    uint16_t m_states = Initialized;
    uint64_t m_id = 0;
    ImageEntry m_entry;
};
