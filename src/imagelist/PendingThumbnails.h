#pragma once

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

class ImageNode;

// Rows waiting for a thumbnail; position 0 is served first and duplicates
// are accepted. Its lock also guards the thumbnail cache and is held for a
// whole wallpaper composition; the same thread may take it again.
class PendingThumbnails
{
public:
    std::recursive_mutex& lock() { return m_lock; }

    void append(ImageNode* node)
    {
        std::scoped_lock guard(m_lock);
        m_rows.push_back(node);
    }
    void prepend(ImageNode* node)
    {
        std::scoped_lock guard(m_lock);
        m_rows.push_front(node);
    }
    // Every occurrence; a row leaving the list must leave the queue first.
    void remove(const ImageNode* node)
    {
        std::scoped_lock guard(m_lock);
        std::erase(m_rows, node);
    }
    void clear()
    {
        std::scoped_lock guard(m_lock);
        m_rows.clear();
    }
    // The row served next, left in place: it stays queued while it is
    // worked on, so that painting it again does not queue it twice.
    ImageNode* first()
    {
        std::scoped_lock guard(m_lock);
        return m_rows.empty() ? nullptr : m_rows.front();
    }
    bool contains(const ImageNode* node)
    {
        std::scoped_lock guard(m_lock);
        return std::find(m_rows.begin(), m_rows.end(), node) != m_rows.end();
    }
    // Queues the row at position 0, or moves its first occurrence there.
    void moveToFront(ImageNode* node)
    {
        std::scoped_lock guard(m_lock);
        const auto at = std::find(m_rows.begin(), m_rows.end(), node);
        if (at == m_rows.begin() && at != m_rows.end())
            return;
        if (at != m_rows.end())
            m_rows.erase(at);
        m_rows.push_front(node);
    }
    ImageNode* takeFirst()
    {
        std::scoped_lock guard(m_lock);
        if (m_rows.empty())
            return nullptr;
        ImageNode* node = m_rows.front();
        m_rows.pop_front();
        return node;
    }
    // The queue in serving order.
    std::vector<ImageNode*> snapshot()
    {
        std::scoped_lock guard(m_lock);
        return {m_rows.begin(), m_rows.end()};
    }
    size_t size()
    {
        std::scoped_lock guard(m_lock);
        return m_rows.size();
    }

private:
    std::recursive_mutex m_lock;
    std::deque<ImageNode*> m_rows;
};
