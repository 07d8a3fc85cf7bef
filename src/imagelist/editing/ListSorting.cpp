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
        // The rest starts on a whole character, as the one before is ASCII.
        if (i < n)
            appendFolded(text.mid(i).toUtf8());
        return finish(start);
    }

    Span addBytes(QByteArrayView bytes)
    {
        const size_t start = m_bytes.size();
        appendFolded(bytes);
        return finish(start);
    }

    QByteArrayView view(Span s) const { return {m_bytes.data() + s.offset, qsizetype(s.length)}; }
    bool less(Span a, Span b) const { return compareFolded(view(a), view(b)) < 0; }

private:
    void appendFolded(QByteArrayView bytes)
    {
        for (char c : bytes)
            m_bytes.push_back(char(foldByte(static_cast<unsigned char>(c))));
    }
    Span finish(size_t start) const
    {
        if (m_bytes.size() > UINT32_MAX)
            throw std::length_error("sort keys past 4 GB");
        return {uint32_t(start), uint32_t(m_bytes.size() - start)};
    }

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

QStringView namePart(const ImageEntry& e)
{
    const QStringView path(e.FileName);
    return path.mid(nameStart(path));
}

QStringView folderPart(const ImageEntry& e)
{
    const QStringView path(e.FileName);
    return path.left(nameStart(path));
}

// The one rule of each key: calls use(keyOf, less) with what a row sorts
// by and the ascending order of those values. Both the sort and the
// comparison of two rows go through it. keyOf may throw WiderThan64Bits,
// and the rule then calls use again with a wider key.
template <typename Use> void withRule(ListSortKey key, TextKeys& texts, Use&& use)
{
    const auto textLess = [&texts](TextKeys::Span a, TextKeys::Span b) { return texts.less(a, b); };
    switch (key) {
    case ListSortKey::FileName:
        use([&texts](const ImageEntry& e) { return texts.add(namePart(e)); }, textLess);
        break;
    case ListSortKey::Folder:
        use([&texts](const ImageEntry& e) { return texts.add(folderPart(e)); }, textLess);
        break;
    case ListSortKey::FileSize:
        use([](const ImageEntry& e) { return e.FileSize; }, std::less<>());
        break;
    case ListSortKey::Dimension:
        // Real pictures fit 64 bits and sort as fast as sizes; a list with
        // a product past them (only a made-up one has that) is sorted again
        // with the wide key. A key that cannot be had leaves the tree as it
        // was, so the second sort starts from the same order.
        try {
            use(
                [](const ImageEntry& e) {
                    int64_t product;
                    if (__builtin_mul_overflow(int64_t(e.Width) * e.Height, int64_t(e.BitDepth),
                                               &product))
                        throw WiderThan64Bits();
                    return product;
                },
                std::less<>());
        } catch (const WiderThan64Bits&) {
            use(
                [](const ImageEntry& e) {
                    return PixelCount(__int128(e.Width) * e.Height * e.BitDepth);
                },
                std::less<>());
        }
        break;
    case ListSortKey::Effect:
        use(
            [&texts](const ImageEntry& e) {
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

} // namespace

int compareText(QByteArrayView a, QByteArrayView b)
{
    TextKeys texts;
    const TextKeys::Span x = texts.addBytes(a);
    const TextKeys::Span y = texts.addBytes(b);
    const int c = compareFolded(texts.view(x), texts.view(y));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareRows(const ImageNode& a, const ImageNode& b, int column, ListSortKey key)
{
    if (column != 0)
        return 0;
    TextKeys texts;
    int result = 0;
    withRule(key, texts, [&](auto keyOf, auto less) {
        const auto x = keyOf(a.entry());
        const auto y = keyOf(b.entry());
        result = less(x, y) ? -1 : (less(y, x) ? 1 : 0);
    });
    return result;
}

void sortRows(ImageTree& tree, ListSortKey key, Qt::SortOrder order)
{
    TextKeys texts;
    withRule(key, texts, [&tree, order](auto keyOf, auto less) {
        // Descending swaps the operands rather than reversing the result,
        // so that equal rows keep their order both ways.
        if (order == Qt::AscendingOrder)
            tree.sortChildren(keyOf, less);
        else
            tree.sortChildren(keyOf, [&less](const auto& x, const auto& y) { return less(y, x); });
    });
}
