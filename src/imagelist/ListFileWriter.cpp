/*
 * Turns an ImageTree into the bytes of a list file, held in memory. write puts the identifier and
 * the top-level count, then goes through the rows depth first with its own stack: startRow opens a
 * row's chunks, the children are written inside the still open base chunk, and finishRow closes
 * that chunk and adds the entry and the caption. ByteSink appends numbers little-endian and fills
 * in a chunk's size on closing, so a chunk must be closed right after its last byte.
 */
#include "imagelist/ListFileWriter.h"

#include "imagelist/ImageTree.h"
#include "imagelist/ListFileFormat.h"

#include <QtEndian>
#include <vector>

using namespace ListFileFormat;

namespace {

class ByteSink
{
public:
    explicit ByteSink(QByteArray& out) : m_out(out) {}

    qsizetype position() const { return m_out.size(); }

    template <typename T> void put(T value)
    {
        // Converted first, so that the bytes do not depend on the machine's byte order.
        const T little = qToLittleEndian(value);
        m_out.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    void putBytes(const QByteArray& bytes) { m_out.append(bytes); }
    void putText(const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        // The length counts UTF-8 bytes, not characters: "é" is stored with length 2.
        put<int32_t>(int32_t(bytes.size()));
        putBytes(bytes);
    }

    // A chunk header whose size is filled in once the chunk is complete.
    qsizetype openChunk(int32_t type)
    {
        const qsizetype at = position();
        put<int32_t>(type);
        put<int32_t>(0);
        return at;
    }
    void closeChunk(qsizetype header)
    {
        // The size leaves out the header: one at 20 with the data ending at 58 stores 38 -
        // kChunkHeaderSize. The + 4 below skips the type, which comes first.
        const int32_t size = qToLittleEndian(int32_t(position() - header - kChunkHeaderSize));
        memcpy(m_out.data() + header + 4, &size, sizeof size);
    }

private:
    QByteArray& m_out;
};

// The fields carry no tags, so their order and widths are the format itself.
void putEntry(ByteSink& sink, const TImageEntry& e)
{
    sink.putText(e.FileName);
    sink.put<int64_t>(e.FileSize);
    sink.put<int32_t>(e.FileAge);
    sink.put<int32_t>(e.Width);
    sink.put<int32_t>(e.Height);
    sink.put<uint8_t>(e.BitDepth);
    sink.putText(e.EffectPlugin);
    sink.putText(e.EffectProc);
    sink.putText(e.EffectParams);
    sink.put<int32_t>(e.ImageId);
}

// Everything of a row up to its children, which go inside the base chunk.
struct OpenRow
{
    const ImageNode* node;
    // Offsets rather than pointers, since appending may move the buffer.
    qsizetype rowHeader;
    qsizetype baseHeader;
    int nextChild = 0;
};

OpenRow startRow(ByteSink& sink, const ImageNode& node)
{
    // The 0 only holds the place: the base chunk's header can be opened only after the row's.
    OpenRow open{&node, sink.openChunk(kRowChunk), 0};
    open.baseHeader = sink.openChunk(kBaseChunk);
    // The count goes ahead of the children, so it is taken from the node and not from what has
    // been written.
    sink.put<uint32_t>(uint32_t(node.childCount()));
    sink.put<uint32_t>(kRowHeight);
    // Transient states are dropped, and Initialized is set whatever the row's own state says.
    sink.put<uint16_t>(uint16_t((node.states() & ~kTransientStates) | ImageNode::Initialized));
    sink.put<uint8_t>(0); // alignment, check state, check type: unused here
    sink.put<uint8_t>(0);
    sink.put<uint8_t>(0);
    sink.put<uint32_t>(0);
    return open;
}

void finishRow(ByteSink& sink, const OpenRow& open)
{
    // By now all children lie inside the base chunk; the entry and the caption follow it, still
    // within the row chunk.
    sink.closeChunk(open.baseHeader);
    const qsizetype data = sink.openChunk(kUserDataChunk);
    putEntry(sink, open.node->entry());
    sink.closeChunk(data);

    // The "Number" column's text: the position among the siblings.
    const QString number = QString::number(open.node->row() + 1);
    // The length is known beforehand, so the header is written directly. It counts bytes, two per
    // UTF-16 unit: row() 11 gives "12" and a size of 4.
    sink.put<int32_t>(kCaptionChunk);
    sink.put<int32_t>(int32_t(number.size() * 2));
    for (const QChar c : number)
        sink.put<uint16_t>(c.unicode());
    sink.closeChunk(open.rowHeader);
}

} // namespace

QByteArray ListFileWriter::write(const ImageTree& tree)
{
    QByteArray out;
    // Typical rows with a path and no effect take about 150 bytes.
    out.reserve(qsizetype(16 + tree.totalCount() * 160));
    ByteSink sink(out);
    for (const uint16_t value : kIdentifier)
        sink.put<uint16_t>(value);
    sink.put<uint32_t>(uint32_t(tree.topLevelCount()));

    // No recursion: the nesting is as deep as the rows say.
    std::vector<OpenRow> open;
    const ImageNode* root = tree.root();
    for (int i = 0; i < root->childCount(); ++i) {
        open.push_back(startRow(sink, *root->child(i)));
        while (!open.empty()) {
            // push_back may move the stack's elements, so top must not be used after it; nextChild
            // is advanced before the push for that reason.
            OpenRow& top = open.back();
            if (top.nextChild < top.node->childCount()) {
                const ImageNode* child = top.node->child(top.nextChild++);
                open.push_back(startRow(sink, *child));
                continue;
            }
            finishRow(sink, top);
            open.pop_back();
        }
    }
    return out;
}
