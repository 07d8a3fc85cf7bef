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
    explicit SearchProgressDialog(QWidget* parent);

    // The progress method: shows the path of the count-th match.
    void fileFound(const QString& path, int count);

    PathEllipsisLabel* pathLabel() const { return m_pathLabel; }
    ProgressText* countLabel() const { return m_countLabel; }

private:
    PathEllipsisLabel* m_pathLabel;
    ProgressText* m_countLabel;
};
