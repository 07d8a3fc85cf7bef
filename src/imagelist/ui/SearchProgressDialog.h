#pragma once

#include "imagelist/ui/AddingProgressDialog.h"

class PathEllipsisLabel;
class ProgressText;

// The folder-search dialog: the path of the last match and the number of
// matches so far, with "Cancel".
class SearchProgressDialog : public AddingProgressDialog
{
    Q_OBJECT
public:
    SearchProgressDialog(bool& cancelAdding, QWidget* parent);

    // The count of found files; the search adds to it.
    int& counter() { return m_counter; }
    // The progress method: shows path and the count.
    void fileFound(const QString& path);

    PathEllipsisLabel* pathLabel() const { return m_pathLabel; }
    ProgressText* countLabel() const { return m_countLabel; }

private:
    int m_counter = 0;
    PathEllipsisLabel* m_pathLabel;
    ProgressText* m_countLabel;
};
