#include "imagelist/editing/ListSorting.h"

#include "imagelist/rows/ImageTree.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace {

unsigned char foldByte(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

QByteArray foldedBytes(QStringView text)
{
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        c = static_cast<char>(foldByte(static_cast<unsigned char>(c)));
    return bytes;
}

int compareFolded(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), size_t(common)))
            return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The folder part keeps its final "/"; the name is what follows it.
qsizetype nameStart(QStringView path)
{
    return path.lastIndexOf(u'/') + 1;
}

// A row's sort value, worked out once per row rather than once per
// comparison.
struct SortValue
{
    QByteArray text;
    QByteArray second;
    __int128 number = 0;
};

SortValue sortValue(const TImageEntry& e, ListSortKey key)
{
    SortValue v;
    const QStringView path(e.FileName);
    switch (key) {
    case ListSortKey::FileName:
        v.text = foldedBytes(path.mid(nameStart(path)));
        break;
    case ListSortKey::FileSize:
        v.number = e.FileSize;
        break;
    case ListSortKey::Dimension:
        // Two 32-bit sides and a depth need more than 64 bits at their extremes.
        v.number = __int128(e.Width) * e.Height * e.BitDepth;
        break;
    case ListSortKey::Effect:
        v.text = foldedBytes(e.EffectPlugin);
        v.second = foldedBytes(e.EffectProc);
        break;
    case ListSortKey::Folder:
        v.text = foldedBytes(path.left(nameStart(path)));
        break;
    }
    return v;
}

int compareValues(const SortValue& a, const SortValue& b, ListSortKey key)
{
    switch (key) {
    case ListSortKey::FileSize:
    case ListSortKey::Dimension:
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case ListSortKey::Effect:
        if (const int c = compareFolded(a.text, b.text))
            return c;
        return compareFolded(a.second, b.second);
    default:
        return compareFolded(a.text, b.text);
    }
}

} // namespace

int compareText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const unsigned char x = foldByte(static_cast<unsigned char>(a[i]));
        const unsigned char y = foldByte(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int VSTCompareNodes(const ImageNode& a, const ImageNode& b, int column, ListSortKey key)
{
    if (column != 0)
        return 0;
    const int c = compareValues(sortValue(a.entry(), key), sortValue(b.entry(), key), key);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// One parent's children ordered by a key of one type: the keys are taken
// out once, next to their rows, so that the sort moves and compares small
// values of that type only.
template <typename KeyOf, typename Less>
void orderBy(std::vector<ImageNode*>& siblings, Qt::SortOrder order, KeyOf keyOf, Less less)
{
    using Key = decltype(keyOf(std::declval<const TImageEntry&>()));
    std::vector<std::pair<Key, ImageNode*>> keyed;
    keyed.reserve(siblings.size());
    for (ImageNode* row : siblings)
        keyed.emplace_back(keyOf(row->entry()), row);
    // std::stable_sort is a merge sort: equal rows keep their order, and
    // descending swaps the operands rather than reversing the result.
    if (order == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return less(b.first, a.first); });
    for (size_t i = 0; i < siblings.size(); ++i)
        siblings[i] = keyed[i].second;
}

bool textLess(const QByteArray& a, const QByteArray& b)
{
    return compareFolded(a, b) < 0;
}

} // namespace

void sortRows(ImageTree& tree, ListSortKey key, Qt::SortOrder order)
{
    tree.sortChildren([key, order](std::vector<ImageNode*>& siblings) {
        switch (key) {
        case ListSortKey::FileName:
        case ListSortKey::Folder:
            orderBy(
                siblings, order, [key](const TImageEntry& e) { return sortValue(e, key).text; },
                textLess);
            break;
        case ListSortKey::FileSize:
            orderBy(
                siblings, order, [](const TImageEntry& e) { return e.FileSize; }, std::less<>());
            break;
        case ListSortKey::Dimension:
            orderBy(
                siblings, order, [key](const TImageEntry& e) { return sortValue(e, key).number; },
                std::less<>());
            break;
        case ListSortKey::Effect:
            orderBy(
                siblings, order,
                [key](const TImageEntry& e) {
                    SortValue v = sortValue(e, key);
                    return std::pair(std::move(v.text), std::move(v.second));
                },
                [](const auto& a, const auto& b) {
                    if (const int c = compareFolded(a.first, b.first))
                        return c < 0;
                    return textLess(a.second, b.second);
                });
            break;
        }
    });
}
