#include "imagelist/rows/ImageNode.h"

ImageNode::~ImageNode()
{
    // A list file may nest rows many thousands deep; freeing them one level
    // per call would run out of stack.
    std::vector<std::unique_ptr<ImageNode>> doomed = std::move(m_children);
    while (!doomed.empty()) {
        std::unique_ptr<ImageNode> node = std::move(doomed.back());
        doomed.pop_back();
        for (auto& child : node->m_children)
            doomed.push_back(std::move(child));
        node->m_children.clear();
    }
}

bool ImageNode::isDescendantOf(const ImageNode* ancestor) const
{
    for (const ImageNode* above = m_parent; above; above = above->m_parent) {
        if (above == ancestor)
            return true;
    }
    return false;
}
