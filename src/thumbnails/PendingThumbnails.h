#pragma once

#include "imagelist/rows/ImageTreeListener.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

class ImageNode;

// Rows waiting for a thumbnail; position 0 is served first and duplicates
// are accepted. Its lock also guards the thumbnail cache and is held for a
// whole wallpaper composition; the same thread may take it again.
//
// It listens to the list's rows (ImageTree::addListener): a row that leaves
// the list leaves the queue first, with all its descendants, under the lock,
// before the row is freed. So a row found here under the lock is never a
// freed one, and a pointer kept from earlier can be checked with contains()
// without touching the row. Each entry also remembers the row's id, so that
// a new row made at the address of a freed one is not taken for it.
class PendingThumbnails : public ImageTreeListener
{
public:
    std::recursive_mutex& lock() { return m_lock; }

    void append(ImageNode* row);
    void prepend(ImageNode* row);
    // Every occurrence of the row (not its descendants). row may be freed
    // already: it is compared, not read.
    void remove(const ImageNode* row);
    void clear();
    // The row served next, left in place: it stays queued while it is
    // worked on, so that painting it again does not queue it twice.
    ImageNode* first();
    // row is compared, not read.
    bool contains(const ImageNode* row);
    // Queues the row at position 0, or moves its first occurrence there.
    void moveToFront(ImageNode* row);
    ImageNode* takeFirst();
    // The queue in serving order.
    std::vector<ImageNode*> snapshot();
    size_t size();

private:
    void rowsAboutToBeRemoved(const ImageNode* parent, int first, int last) override;
    void aboutToReplaceAll() override;

    struct Queued
    {
        ImageNode* row;
        uint64_t id;
    };
    struct Live
    {
        uint64_t id;
        uint32_t count;
    };

    void enqueue(ImageNode* row, bool front);
    // Forgets every occurrence of row; the lock is held.
    void drop(const ImageNode* row);
    bool isLive(const Queued& queued) const;
    // Takes dropped entries off the front.
    void skipDropped();

    std::recursive_mutex m_lock;
    // May hold entries of rows already dropped: those are skipped and
    // compacted away, so that freeing many rows costs one step each, not a
    // pass over the queue each.
    std::deque<Queued> m_rows;
    // The rows queued now, with how often.
    std::unordered_map<const ImageNode*, Live> m_live;
    size_t m_liveCount = 0;
};
