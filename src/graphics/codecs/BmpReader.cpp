#include "graphics/codecs/BmpReader.h"

#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <new>

namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kOs2HeaderSize = 64;
// 16384 x 16384: larger than any real wallpaper, small enough that a forged
// header cannot make us allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 28;
constexpr uint32_t kOpaque = 0xFF000000u;

// Bounds-checked little-endian access to the file bytes.
struct Bytes
{
    const uint8_t* data;
    size_t size;

    bool has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    uint16_t u16(size_t o) const { return uint16_t(data[o] | (data[o + 1] << 8)); }
    uint32_t u32(size_t o) const
    {
        return uint32_t(data[o]) | (uint32_t(data[o + 1]) << 8) | (uint32_t(data[o + 2]) << 16) |
               (uint32_t(data[o + 3]) << 24);
    }
    int32_t i32(size_t o) const { return static_cast<int32_t>(u32(o)); }
};

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::array<uint8_t, 256> scale{};

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        // A mask with holes counts as the span from its lowest to its highest bit.
        bits = 32 - std::countl_zero(mask) - shift;
        if (bits <= 8) {
            const uint32_t max = (uint32_t(1) << bits) - 1;
            for (uint32_t v = 0; v <= max; ++v)
                scale[v] = uint8_t((v * 255 + max / 2) / max);
        }
    }
    uint32_t operator()(uint32_t pixel) const
    {
        const uint32_t v = (pixel & mask) >> shift;
        return bits <= 8 ? scale[v] : v >> (bits - 8);
    }
};

struct Header
{
    BmpReader::Info info;
    size_t pixelOffset = 0;
    size_t paletteOffset = 0;
    size_t paletteEntrySize = 4;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {};
};

// End of the last row's pixels in the file: a row is padded to 4 bytes, but
// the last one need not be.
uint64_t uncompressedEnd(const Header& h)
{
    const uint64_t stride = (uint64_t(h.info.width) * h.info.bitCount + 31) / 32 * 4;
    const uint64_t lastRow = (uint64_t(h.info.width) * h.info.bitCount + 7) / 8;
    return h.pixelOffset + stride * uint64_t(h.info.height - 1) + lastRow;
}

std::optional<Header> parseHeader(const Bytes& b)
{
    if (!b.has(0, kFileHeaderSize + 4) || b.data[0] != 'B' || b.data[1] != 'M')
        return std::nullopt;
    Header h;
    h.pixelOffset = b.u32(10);
    const size_t headerSize = b.u32(14);
    int64_t width = 0;
    int64_t height = 0;
    if (headerSize == kCoreHeaderSize) {
        if (!b.has(kFileHeaderSize, kCoreHeaderSize))
            return std::nullopt;
        width = b.u16(18);
        height = int16_t(b.u16(20));
        h.info.bitCount = b.u16(24);
        h.paletteEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize && headerSize <= 1024) {
        if (!b.has(kFileHeaderSize, headerSize))
            return std::nullopt;
        width = b.i32(18);
        height = b.i32(22);
        h.info.bitCount = b.u16(28);
        h.info.compression = b.u32(30);
        h.colorsUsed = b.u32(46);
    } else {
        return std::nullopt;
    }
    h.paletteOffset = kFileHeaderSize + headerSize;

    const uint32_t c = h.info.compression;
    const int bpp = h.info.bitCount;
    // OS/2 2.x numbers its own compressions 3 and 4 differently.
    if (headerSize == kOs2HeaderSize && c >= kBitFields)
        return std::nullopt;
    const bool fields = c == kBitFields || c == kAlphaBitFields;
    const bool valid =
        (c == kRgb && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
        (c == kRle8 && bpp == 8) || (c == kRle4 && bpp == 4) ||
        (fields && (bpp == 16 || bpp == 32));
    if (!valid)
        return std::nullopt;

    // Some writers mark bit fields but put the pixels straight after a plain
    // info header, with no masks: such files mean the plain layout.
    const bool masksMissing = fields && headerSize == kInfoHeaderSize &&
                              h.pixelOffset == kFileHeaderSize + kInfoHeaderSize;
    if (fields && !masksMissing) {
        // A plain info header is followed by the masks; later headers hold them.
        const size_t count = c == kAlphaBitFields ? 4 : 3;
        const size_t at = kFileHeaderSize + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) {
            if (!b.has(at, count * 4))
                return std::nullopt;
            h.paletteOffset += count * 4;
        }
        const size_t inHeader = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
        const size_t present = headerSize == kInfoHeaderSize ? count : inHeader;
        for (size_t i = 0; i < present; ++i)
            h.masks[i] = b.u32(at + 4 * i);
    } else if (bpp == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (bpp == 32) {
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
    }

    if (width <= 0 || height == 0 || height == INT_MIN)
        return std::nullopt;
    h.info.topDown = height < 0;
    height = height < 0 ? -height : height;
    if ((c == kRle8 || c == kRle4) && h.info.topDown)
        return std::nullopt;
    if (uint64_t(width) * uint64_t(height) > kMaxPixels || width > INT_MAX)
        return std::nullopt;
    h.info.width = int(width);
    h.info.height = int(height);
    // Some writers leave the pixel offset 0: the pixels then follow the table.
    if (h.pixelOffset < h.paletteOffset) {
        const size_t entries =
            bpp <= 8 ? (h.colorsUsed && h.colorsUsed < (1u << bpp) ? h.colorsUsed : (1u << bpp))
                     : 0;
        h.pixelOffset = h.paletteOffset + entries * h.paletteEntrySize;
    }
    h.info.redMask = h.masks[0];
    h.info.greenMask = h.masks[1];
    h.info.blueMask = h.masks[2];
    h.info.requiredSize = c == kRle8 || c == kRle4 ? h.paletteOffset : uncompressedEnd(h);
    return h;
}

// The colour table; entries past the end of the file or the table are black.
std::array<uint32_t, 256> readPalette(const Bytes& b, const Header& h)
{
    std::array<uint32_t, 256> palette;
    palette.fill(kOpaque);
    if (h.info.bitCount > 8)
        return palette;
    const uint32_t maxEntries = uint32_t(1) << h.info.bitCount;
    const uint32_t wanted =
        h.colorsUsed == 0 || h.colorsUsed > maxEntries ? maxEntries : h.colorsUsed;
    for (uint32_t i = 0; i < wanted; ++i) {
        const size_t at = h.paletteOffset + i * h.paletteEntrySize;
        if (!b.has(at, 3))
            break;
        palette[i] = kOpaque | uint32_t(b.data[at]) | (uint32_t(b.data[at + 1]) << 8) |
                     (uint32_t(b.data[at + 2]) << 16);
    }
    return palette;
}

void readPaletteRow(const uint8_t* row, int width, int bpp, const uint32_t* palette, uint32_t* out)
{
    const int perByte = 8 / bpp;
    const int mask = (1 << bpp) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bpp * (x % perByte + 1);
        out[x] = palette[(row[x / perByte] >> shift) & mask];
    }
}

bool readUncompressed(const Bytes& b, const Header& h, Bitmap32& bitmap)
{
    const int w = h.info.width;
    const int height = h.info.height;
    const int bpp = h.info.bitCount;
    const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
    if (b.size < h.info.requiredSize)
        return false;

    const auto palette = readPalette(b, h); // all black above 8 bits
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    const bool standard32 = bpp == 32 && h.masks[0] == 0x00FF0000 && h.masks[1] == 0x0000FF00 &&
                            h.masks[2] == 0x000000FF;
    const bool plain32 = bpp == 32 && (h.info.compression == kRgb || standard32);
    const bool keepAlpha = standard32 && h.masks[3] == 0xFF000000u;

    for (int r = 0; r < height; ++r) {
        const uint8_t* row = b.data + h.pixelOffset + stride * r;
        uint32_t* out = bitmap.scanLine(h.info.topDown ? r : height - 1 - r);
        if (bpp <= 8) {
            readPaletteRow(row, w, bpp, palette.data(), out);
        } else if (bpp == 24) {
            for (int x = 0; x < w; ++x, row += 3)
                out[x] = kOpaque | row[0] | (uint32_t(row[1]) << 8) | (uint32_t(row[2]) << 16);
        } else if (plain32) {
            const uint32_t set = keepAlpha ? 0 : kOpaque;
            for (int x = 0; x < w; ++x, row += 4)
                out[x] = set | row[0] | (uint32_t(row[1]) << 8) | (uint32_t(row[2]) << 16) |
                         (uint32_t(row[3]) << 24);
        } else {
            const int step = bpp / 8;
            for (int x = 0; x < w; ++x, row += step) {
                const uint32_t p = step == 2
                                       ? uint32_t(row[0] | (row[1] << 8))
                                       : uint32_t(row[0]) | (uint32_t(row[1]) << 8) |
                                             (uint32_t(row[2]) << 16) | (uint32_t(row[3]) << 24);
                const uint32_t a = alpha.mask ? alpha(p) : 0xFF;
                out[x] = (a << 24) | (red(p) << 16) | (green(p) << 8) | blue(p);
            }
        }
    }
    return true;
}

// Run-length data: pixels that the runs skip keep colour 0 of the table. A
// stream cut short keeps what was decoded, as viewers do.
bool readRunLength(const Bytes& b, const Header& h, Bitmap32& bitmap)
{
    const int w = h.info.width;
    const int height = h.info.height;
    const bool four = h.info.compression == kRle4;
    const auto palette = readPalette(b, h);
    bitmap.fill(palette[0]);

    int x = 0;
    int row = 0;
    const auto put = [&](uint32_t index) {
        if (x < w)
            bitmap.scanLine(height - 1 - row)[x++] = palette[index];
    };
    size_t p = h.pixelOffset;
    while (row < height && b.has(p, 2)) {
        const uint8_t count = b.data[p];
        const uint8_t value = b.data[p + 1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (!b.has(p, 2))
                break;
            x = std::min(w, x + b.data[p]);
            row += b.data[p + 1];
            p += 2;
        } else {
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (!b.has(p, bytes))
                break;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 == 0 ? b.data[p + i / 2] >> 4 : b.data[p + i / 2] & 15)
                         : b.data[p + i]);
            p += (bytes + 1) & ~size_t(1);
        }
    }
    return true;
}

} // namespace

std::optional<BmpReader::Info> BmpReader::readInfo(const uint8_t* data, size_t size)
{
    const auto header = parseHeader(Bytes{data, size});
    if (!header)
        return std::nullopt;
    return header->info;
}

bool BmpReader::read(const uint8_t* data, size_t size, Bitmap32& out, PictureError* error)
{
    const Bytes bytes{data, size};
    const auto header = parseHeader(bytes);
    if (!header)
        return false;
    if (!PictureBudget::allows(uint64_t(header->info.width), uint64_t(header->info.height),
                               error))
        return false;
    try {
        Bitmap32 bitmap;
        bitmap.setSizeUninitialized(header->info.width, header->info.height);
        const uint32_t c = header->info.compression;
        const bool ok = c == kRle8 || c == kRle4 ? readRunLength(bytes, *header, bitmap)
                                                 : readUncompressed(bytes, *header, bitmap);
        if (!ok)
            return false;
        out.swap(bitmap);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool BmpReader::readFile(const QString& fileName, Bitmap32& out, PictureError* error)
{
    QFile file;
    if (!RegularFile::open(fileName).handTo(file))
        return false;
    // Mapping keeps a large file out of our own memory; fall back to reading
    // where the file system cannot map.
    if (file.size() > 0) {
        if (const uchar* mapped = file.map(0, file.size()))
            return read(mapped, size_t(file.size()), out, error);
    }
    const QByteArray bytes = file.readAll();
    return read(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), out,
                error);
}
