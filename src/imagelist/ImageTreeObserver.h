#pragma once

class ImageNode;

// Told about every change of an ImageTree's structure, before and after,
// so that an item model can follow. parent is the tree's root for top-level
// rows.
class ImageTreeObserver
{
public:
    virtual ~ImageTreeObserver() = default;
    virtual void rowsAboutToBeInserted(ImageNode* parent, int first, int last) = 0;
    virtual void rowsInserted() = 0;
    virtual void rowsAboutToBeRemoved(ImageNode* parent, int first, int last) = 0;
    virtual void rowsRemoved() = 0;
    virtual void aboutToReset() = 0;
    virtual void resetDone() = 0;
};
