#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class ImageNode;
class ImageTree;

// The five orders of the "Sort by" menus; the value is the menu item's tag.
enum class ListSortKey
{
    FileName = 0,
    FileSize = 1,
    Dimension = 2,
    Effect = 3,
    Folder = 4,
};

// Texts are compared as their bytes with only the letters a to z taken as
// A to Z; the first differing byte decides by its value and a prefix sorts
// before the longer text. Negative, zero or positive.
int compareText(QByteArrayView a, QByteArrayView b);

// The order of two rows by key: negative when a comes first in ascending
// order. Only the first column sorts; for any other column the rows are
// equal.
int compareRows(const ImageNode& a, const ImageNode& b, int column, ListSortKey key);

// Sorts the children of every parent, at every level, by key. Stable in
// both directions: descending reverses the comparison, so equal rows keep
// their order either way.
void sortRows(ImageTree& tree, ListSortKey key, Qt::SortOrder order);
