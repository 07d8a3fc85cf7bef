#include "thumbnails/PendingThumbnails.h"

#include "imagelist/rows/ImageTree.h"

#include <algorithm>

bool PendingThumbnails::isLive(const Queued& queued) const
{
    const auto it = m_live.find(queued.row);
    return it != m_live.end() && it->second.id == queued.id;
}

void PendingThumbnails::enqueue(ImageNode* row, bool front)
{
    std::scoped_lock guard(m_lock);
    const Queued queued{row, row->id()};
    if (front)
        m_rows.push_front(queued);
    else
        m_rows.push_back(queued);
    // A live entry for this address is this row: a freed row's entry is
    // gone before the row is.
    Live& live = m_live.try_emplace(row, Live{queued.id, 0}).first->second;
    ++live.count;
    ++m_liveCount;
}

void PendingThumbnails::append(ImageNode* row)
{
    enqueue(row, false);
}

void PendingThumbnails::prepend(ImageNode* row)
{
    enqueue(row, true);
}

void PendingThumbnails::drop(const ImageNode* row)
{
    const auto it = m_live.find(row);
    if (it == m_live.end())
        return;
    m_liveCount -= it->second.count;
    m_live.erase(it);
    const size_t dropped = m_rows.size() - m_liveCount;
    if (dropped > 64 && dropped > m_liveCount)
        std::erase_if(m_rows, [this](const Queued& q) { return !isLive(q); });
}

void PendingThumbnails::skipDropped()
{
    while (!m_rows.empty() && !isLive(m_rows.front()))
        m_rows.pop_front();
}

void PendingThumbnails::remove(const ImageNode* row)
{
    std::scoped_lock guard(m_lock);
    drop(row);
}

void PendingThumbnails::clear()
{
    std::scoped_lock guard(m_lock);
    m_rows.clear();
    m_live.clear();
    m_liveCount = 0;
}

ImageNode* PendingThumbnails::first()
{
    std::scoped_lock guard(m_lock);
    skipDropped();
    return m_rows.empty() ? nullptr : m_rows.front().row;
}

bool PendingThumbnails::contains(const ImageNode* row)
{
    std::scoped_lock guard(m_lock);
    return m_live.contains(row);
}

void PendingThumbnails::moveToFront(ImageNode* row)
{
    std::scoped_lock guard(m_lock);
    skipDropped();
    if (m_live.contains(row)) {
        const uint64_t id = m_live.at(row).id;
        const auto at = std::find_if(m_rows.begin(), m_rows.end(),
                                     [&](const Queued& q) { return q.row == row && q.id == id; });
        if (at == m_rows.begin())
            return;
        m_rows.erase(at);
        m_rows.push_front({row, id});
        return;
    }
    enqueue(row, true);
}

ImageNode* PendingThumbnails::takeFirst()
{
    std::scoped_lock guard(m_lock);
    skipDropped();
    if (m_rows.empty())
        return nullptr;
    const Queued first = m_rows.front();
    m_rows.pop_front();
    const auto it = m_live.find(first.row);
    if (--it->second.count == 0)
        m_live.erase(it);
    --m_liveCount;
    return first.row;
}

std::vector<ImageNode*> PendingThumbnails::snapshot()
{
    std::scoped_lock guard(m_lock);
    std::vector<ImageNode*> rows;
    rows.reserve(m_liveCount);
    for (const Queued& queued : m_rows) {
        if (isLive(queued))
            rows.push_back(queued.row);
    }
    return rows;
}

size_t PendingThumbnails::size()
{
    std::scoped_lock guard(m_lock);
    return m_liveCount;
}

void PendingThumbnails::rowsAboutToBeRemoved(const ImageNode* parent, int first, int last)
{
    std::scoped_lock guard(m_lock);
    if (m_live.empty())
        return;
    ImageTree::forEachInRange(parent, first, last, [this](const ImageNode& row) { drop(&row); });
}

void PendingThumbnails::aboutToReplaceAll()
{
    clear();
}
