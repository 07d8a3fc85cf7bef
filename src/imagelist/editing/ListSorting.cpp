#include "imagelist/editing/ListSorting.h"

#include "imagelist/rows/ImageTree.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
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
    // A plain loop: QStringView::lastIndexOf is several times slower on
    // short texts, and a sort asks this for every row.
    const char16_t* units = path.utf16();
    qsizetype i = path.size();
    while (i > 0 && units[i - 1] != u'/')
        --i;
    return i;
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

// Folded UTF-8 texts of the rows, packed in one buffer: a key is a place in
// it, so that taking keys out does not allocate per row.
class TextKeys
{
public:
    struct Span
    {
        uint32_t offset;
        uint32_t length;
    };

    Span add(QStringView text)
    {
        const size_t start = m_bytes.size();
        const qsizetype n = text.size();
        // Most names are ASCII: those bytes are the UTF-16 units themselves.
        m_bytes.resize(start + size_t(n));
        char* out = m_bytes.data() + start;
        qsizetype i = 0;
        for (; i < n && text[i].unicode() < 0x80; ++i)
            *out++ = char(foldByte(static_cast<unsigned char>(text[i].unicode())));
        m_bytes.resize(start + size_t(i));
        if (i < n) {
            // The rest starts on a whole character, as the one before is ASCII.
            const QByteArray rest = text.mid(i).toUtf8();
            for (char c : rest)
                m_bytes.push_back(char(foldByte(static_cast<unsigned char>(c))));
        }
        if (m_bytes.size() > UINT32_MAX)
            throw std::length_error("sort keys past 4 GB");
        return {uint32_t(start), uint32_t(m_bytes.size() - start)};
    }

    QByteArrayView view(Span s) const { return {m_bytes.data() + s.offset, qsizetype(s.length)}; }
    bool less(Span a, Span b) const { return compareFolded(view(a), view(b)) < 0; }

private:
    std::string m_bytes;
};

// Width x Height x BitDepth needs up to 71 bits. Held as three 32-bit
// parts it sorts beside its row's position in 16 bytes, where an aligned
// 128-bit number would take 32.
struct PixelCount
{
    explicit PixelCount(__int128 n)
        : high(int32_t(n >> 64)), middle(uint32_t(uint64_t(n) >> 32)), low(uint32_t(n))
    {}
    // Put together again, two 64-bit comparisons without branches.
    __int128 value() const { return (__int128(high) << 64) | ((uint64_t(middle) << 32) | low); }
    friend bool operator<(const PixelCount& a, const PixelCount& b)
    {
        return a.value() < b.value();
    }

    int32_t high;
    uint32_t middle;
    uint32_t low;
};

struct WiderThan64Bits
{
};

QStringView namePart(const TImageEntry& e)
{
    const QStringView path(e.FileName);
    return path.mid(nameStart(path));
}

QStringView folderPart(const TImageEntry& e)
{
    const QStringView path(e.FileName);
    return path.left(nameStart(path));
}

// Descending swaps the operands rather than reversing the result, so that
// equal rows keep their order both ways.
template <typename Less> void sortBy(ImageTree& tree, Qt::SortOrder order, auto keyOf, Less less)
{
    if (order == Qt::AscendingOrder)
        tree.sortChildren(keyOf, less);
    else
        tree.sortChildren(keyOf, [&less](const auto& a, const auto& b) { return less(b, a); });
}

} // namespace

void sortRows(ImageTree& tree, ListSortKey key, Qt::SortOrder order)
{
    TextKeys texts;
    const auto textLess = [&texts](TextKeys::Span a, TextKeys::Span b) { return texts.less(a, b); };
    switch (key) {
    case ListSortKey::FileName:
        sortBy(
            tree, order, [&texts](const TImageEntry& e) { return texts.add(namePart(e)); },
            textLess);
        break;
    case ListSortKey::Folder:
        sortBy(
            tree, order, [&texts](const TImageEntry& e) { return texts.add(folderPart(e)); },
            textLess);
        break;
    case ListSortKey::FileSize:
        sortBy(
            tree, order, [](const TImageEntry& e) { return e.FileSize; }, std::less<>());
        break;
    case ListSortKey::Dimension:
        // Real pictures fit 64 bits and sort as fast as sizes; a list with
        // a product past them (only a made-up one has that) is sorted again
        // with the wide key. A key that cannot be had leaves the tree as it
        // was, so the second sort starts from the same order.
        try {
            sortBy(
                tree, order,
                [](const TImageEntry& e) {
                    int64_t product;
                    if (__builtin_mul_overflow(int64_t(e.Width) * e.Height, int64_t(e.BitDepth),
                                               &product))
                        throw WiderThan64Bits();
                    return product;
                },
                std::less<>());
        } catch (const WiderThan64Bits&) {
            sortBy(
                tree, order,
                [](const TImageEntry& e) {
                    return PixelCount(__int128(e.Width) * e.Height * e.BitDepth);
                },
                std::less<>());
        }
        break;
    case ListSortKey::Effect:
        sortBy(
            tree, order,
            [&texts](const TImageEntry& e) {
                const TextKeys::Span plugin = texts.add(e.EffectPlugin);
                return std::pair(plugin, texts.add(e.EffectProc));
            },
            [&texts](const auto& a, const auto& b) {
                if (const int c = compareFolded(texts.view(a.first), texts.view(b.first)))
                    return c < 0;
                return texts.less(a.second, b.second);
            });
        break;
    }
}
