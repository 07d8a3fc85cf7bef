#pragma once

class ImageNode;
class ImageTree;

// Told about every change of the rows of one ImageTree, in pairs: "about
// to" while the rows still stand as before, then "done" once the change is
// made. Each pair matches one notification pair of QAbstractItemModel, so an
// item model can forward them one to one:
//
//   rowsAboutToBeInserted / rowsInserted  -> beginInsertRows / endInsertRows
//   rowsAboutToBeRemoved  / rowsRemoved   -> beginRemoveRows / endRemoveRows
//   rowsAboutToBeMoved    / rowsMoved     -> beginMoveRows   / endMoveRows
//   rowsAboutToBeSorted   / rowsSorted    -> layoutAboutToBeChanged /
//                                            layoutChanged (VerticalSortHint)
//   entryChanged                          -> dataChanged (every column)
//   aboutToReplaceAll     / allReplaced   -> beginResetModel / endResetModel
//
// A parent is the tree's root for top-level rows; rows are counted among
// their siblings from 0 and first..last is inclusive, as in Qt. Everything
// runs on the main thread, inside the call that changes the tree; a listener
// must not change the tree from a notification.
//
// Removal: in rowsAboutToBeRemoved the rows first..last of parent and all
// their descendants still exist, and they are freed before rowsRemoved. A
// listener that keeps pointers to rows drops them there;
// ImageTree::forEachInRange() walks them. Removing many rows at once (ImageTree::removeRows)
// announces one pair per contiguous run of siblings, the last run first, so that the row numbers of
// the runs not yet announced stay as the caller saw them.
//
// Moving: dstRow is the position in dstParent before the move, as
// beginMoveRows wants it. A move that would leave the rows where they are is
// not announced.
//
// Every hook does nothing by default. A listener is registered with
// ImageTree::addListener and leaves the tree when it is destroyed (or by
// removeListener); a tree that goes first forgets its listeners without a
// word, so that the two may be destroyed in either order.
class ImageTreeListener
{
public:
    ImageTreeListener() = default;
    virtual ~ImageTreeListener();
    ImageTreeListener(const ImageTreeListener&) = delete;
    ImageTreeListener& operator=(const ImageTreeListener&) = delete;

    // The tree this listens to, or nullptr.
    ImageTree* listenedTree() const { return m_tree; }

    virtual void rowsAboutToBeInserted(const ImageNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void rowsInserted(const ImageNode* /*parent*/, int /*first*/, int /*last*/) {}

    virtual void rowsAboutToBeRemoved(const ImageNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void rowsRemoved(const ImageNode* /*parent*/, int /*first*/, int /*last*/) {}

    virtual void rowsAboutToBeMoved(const ImageNode* /*srcParent*/, int /*first*/, int /*last*/,
                                    const ImageNode* /*dstParent*/, int /*dstRow*/)
    {}
    virtual void rowsMoved(const ImageNode* /*srcParent*/, int /*first*/, int /*last*/,
                           const ImageNode* /*dstParent*/, int /*dstRow*/)
    {}

    // The children of every parent are reordered among themselves; no row
    // changes its parent and no row is made or freed.
    virtual void rowsAboutToBeSorted() {}
    virtual void rowsSorted() {}

    // The row's entry was replaced (ImageTree::updateEntry).
    virtual void entryChanged(const ImageNode* /*row*/) {}

    // Every row is about to be freed and replaced by other rows (a list was
    // loaded). The old rows still exist in aboutToReplaceAll.
    virtual void aboutToReplaceAll() {}
    virtual void allReplaced() {}

private:
    friend class ImageTree;
    ImageTree* m_tree = nullptr;
};
