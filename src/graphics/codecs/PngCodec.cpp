#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The eXIf chunk's orientation, found by walking the chunks before the
// pixels (where writers put it); libpng's simple reader does not keep it.
int pngOrientation(std::span<const uint8_t> data)
{
    size_t at = 8;
    while (at + 12 <= data.size()) {
        const uint32_t length = bigEndian32(data.data() + at);
        const uint8_t* type = data.data() + at + 4;
        if (length > data.size() - at - 12)
            return 1;
        if (std::memcmp(type, "eXIf", 4) == 0)
            return Orientation::fromExif(data.subspan(at + 8, length));
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return 1;
        at += 12 + size_t(length);
    }
    return 1;
}

// libpng's two rows (the one read and the one before it), 16-bit RGBA at
// most.
uint64_t rowBuffers(uint32_t width)
{
    return 2 * (uint64_t(width) + 8) * 8;
}

// The bytes in memory, or a file read as libpng asks (fd >= 0), so that a
// picture read row by row never holds its whole file.
struct Reader
{
    std::span<const uint8_t> data;
    int fd = -1;
    uint64_t size = 0;
    uint64_t at = 0;
};

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    // Damage is reported by our own error; libpng's text is not printed.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng only warns about a chunk longer than its chunk limit, then
// allocates and clears a buffer of the declared length: a 57-byte file
// declaring a gigabyte of text would cost a gigabyte. Every allocation it
// makes comes here instead, where one past what a row or an allowed chunk
// needs, or all of them together past a few rows' worth, is refused; libpng
// then skips the chunk or fails the picture, at the cost of its bytes.
constexpr size_t kChunkLimit = size_t(8) << 20;
// libpng's own default, set again to be sure: the widest row we take, whose
// 16-bit RGBA buffer (8 MB) is libpng's largest.
constexpr uint32_t kWidestRow = 1000000;
constexpr size_t kLargestAllocation = kChunkLimit + (size_t(1) << 20);
constexpr size_t kAllAllocations = size_t(64) << 20;
// Text, palettes and other ancillary chunks kept; more are skipped.
constexpr png_uint_32 kChunksKept = 256;

struct Allocations
{
    size_t live = 0;
};

// Each block carries its size ahead of it, kept aligned for any type.
constexpr size_t kHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t size)
{
    auto* a = static_cast<Allocations*>(png_get_mem_ptr(png));
    if (size == 0 || size > kLargestAllocation || size > kAllAllocations - a->live)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    a->live += size;
    return block + kHeader;
}

void release(png_structp png, png_voidp p)
{
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    // The read struct itself is freed through here after its memory
    // pointer is gone.
    if (auto* a = png ? static_cast<Allocations*>(png_get_mem_ptr(png)) : nullptr)
        a->live -= std::min(size, a->live);
    std::free(block);
}

void readData(png_structp png, png_bytep out, size_t length)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->fd < 0) {
        if (length > r->data.size() - r->at)
            png_error(png, "cut short");
        std::memcpy(out, r->data.data() + r->at, length);
        r->at += length;
        return;
    }
    size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(r->fd, out + got, length - got, off_t(r->at + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            png_error(png, "cut short");
        got += size_t(n);
    }
    r->at += length;
}

// libpng's read state, let go on every path. Every libpng call that may
// fail is made from a function that arms setjmp itself and holds no object
// with a destructor, so a longjmp skips no C++ frame.
class PngRead
{
public:
    explicit PngRead(std::span<const uint8_t> data) : m_reader{data} { create(); }
    PngRead(int fd, uint64_t size) : m_reader{{}, fd, size} { create(); }
    ~PngRead() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;

    void create()
    {
        m_png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning,
                                         &m_allocations, allocate, release);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_png && m_info) {
            png_set_read_fn(m_png, &m_reader, readData);
            // Text and profile chunks are small; a forged one is not.
            png_set_chunk_malloc_max(m_png, kChunkLimit);
            png_set_chunk_cache_max(m_png, kChunksKept);
            png_set_user_limits(m_png, kWidestRow, 0x7FFFFFFF);
        }
    }

    // The headers up to the pixels, and the transforms to 8-bit BGRA.
    bool readHeader()
    {
        if (!m_png || !m_info || (m_reader.fd < 0 ? m_reader.data.size() : m_reader.size) < 8)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_info(m_png, m_info);
        width = png_get_image_width(m_png, m_info);
        height = png_get_image_height(m_png, m_info);
        const int bits = png_get_bit_depth(m_png, m_info);
        const int type = png_get_color_type(m_png, m_info);
        const int channels = png_get_channels(m_png, m_info);
        depth = type == PNG_COLOR_TYPE_PALETTE ? 8 : uint8_t(std::min(channels * bits, 64));
        png_set_expand(m_png); // palette and small greys to 8 bits, tRNS to alpha
        png_set_strip_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(m_png);
        passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        return width > 0 && height > 0 && png_get_rowbytes(m_png, m_info) == size_t(width) * 4;
    }

    bool readImage(png_bytep* rows)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_image(m_png, rows);
        return true;
    }

    // The next count rows of a picture that is not interlaced.
    bool readRows(uint32_t* const* rows, int count)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        for (int i = 0; i < count; ++i)
            png_read_row(m_png, reinterpret_cast<png_bytep>(rows[i]), nullptr);
        return true;
    }

    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t depth = 0;
    int passes = 1;

private:
    Reader m_reader;
    Allocations m_allocations;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

} // namespace

namespace PngCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    PngRead png(data);
    if (!png.readHeader() || png.width > 0x7FFFFFFF || png.height > 0x7FFFFFFF)
        return std::nullopt;
    PictureHeader info;
    info.orientation = pngOrientation(data);
    const bool swap = Orientation::swapsSides(info.orientation);
    info.width = int(swap ? png.height : png.width);
    info.height = int(swap ? png.width : png.height);
    info.bitDepth = png.depth;
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    PngRead png(data);
    const int orientation = pngOrientation(data);
    // A turned picture is held twice while it turns.
    if (!png.readHeader() || !PictureBudget::allowsDecode(png.width, png.height,
                                                          rowBuffers(png.width),
                                                          orientation != 1 ? 2 : 1, error))
        return false;
    Bitmap32 picture;
    std::vector<png_bytep> rows;
    try {
        picture.setSizeUninitialized(int(png.width), int(png.height));
        rows.resize(png.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (uint32_t y = 0; y < png.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(picture.scanLine(int(y)));
    if (!png.readImage(rows.data()))
        return false;
    if (orientation != 1) {
        try {
            picture = Orientation::applied(picture, orientation);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    out.swap(picture);
    return true;
}

} // namespace PngCodec

struct PngRowReader::State
{
    RegularFile file;
    std::unique_ptr<PngRead> png;
};

PngRowReader::PngRowReader(const QString& path) : m_state(std::make_unique<State>())
{
    m_state->file = RegularFile::open(path);
}

PngRowReader::~PngRowReader() = default;

bool PngRowReader::open(PictureError* error)
{
    State& s = *m_state;
    if (!s.file.isOpen())
        return false;
    // The orientation sits before the pixels, within the head.
    uint8_t head[64 * 1024];
    const ssize_t got = ::pread(s.file.descriptor(), head, sizeof head, 0);
    if (got < 8 || pngOrientation({head, size_t(got)}) != 1)
        return false;
    s.png = std::make_unique<PngRead>(s.file.descriptor(), s.file.size());
    return s.png->readHeader() && s.png->passes == 1 && s.png->width <= 0x7FFFFFFF &&
           s.png->height <= 0x7FFFFFFF &&
           PictureBudget::allowsDecode(s.png->width, s.png->height, rowBuffers(s.png->width), 0,
                                       error);
}

int PngRowReader::width() const
{
    return m_state->png ? int(m_state->png->width) : 0;
}

int PngRowReader::height() const
{
    return m_state->png ? int(m_state->png->height) : 0;
}

bool PngRowReader::readRows(uint32_t* const* rows, int count)
{
    return m_state->png && m_state->png->readRows(rows, count);
}
