#pragma once

#include <algorithm>
#include <deque>
#include <mutex>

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
    ImageNode* takeFirst()
    {
        std::scoped_lock guard(m_lock);
        if (m_rows.empty())
            return nullptr;
        ImageNode* node = m_rows.front();
        m_rows.pop_front();
        return node;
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
