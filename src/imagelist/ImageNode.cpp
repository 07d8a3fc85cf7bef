#include "imagelist/ImageNode.h"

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
