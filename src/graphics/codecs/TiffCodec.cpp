#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

// The first page of a TIFF through libtiff's RGBA reader, read as stored and
// then turned by its Orientation tag (the same numbers as EXIF's).
namespace {

// What libtiff said while reading one file. Its warnings are not damage
// (a fax whose lines end early, "Premature EOL", is drawn by libtiff's own
// tools as it is); an error is, and fails the picture.
struct Complaints
{
    int errors = 0;
};

struct Source
{
    std::span<const uint8_t> data;
    toff_t at = 0;
    Complaints complaints;
};

tsize_t readProc(thandle_t h, tdata_t buffer, tsize_t size)
{
    auto* s = static_cast<Source*>(h);
    if (size < 0 || s->at >= s->data.size())
        return 0;
    const size_t n = std::min<size_t>(size_t(size), s->data.size() - size_t(s->at));
    std::memcpy(buffer, s->data.data() + s->at, n);
    s->at += n;
    return tsize_t(n);
}

tsize_t writeProc(thandle_t, tdata_t, tsize_t)
{
    return -1;
}

toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    auto* s = static_cast<Source*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->at;
    else if (whence == SEEK_END)
        base = s->data.size();
    if (offset > std::numeric_limits<toff_t>::max() - base)
        return toff_t(-1);
    s->at = base + offset;
    return s->at;
}

int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t h)
{
    return static_cast<Source*>(h)->data.size();
}

// Never mapped: libtiff judges a damaged mapped file differently from one
// it reads, and the whole decode and the strip reader must agree.
int mapProc(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void unmapProc(thandle_t, tdata_t, toff_t) {}

// A file read where libtiff asks, never held whole: for TiffRowReader.
struct FileSource
{
    int fd = -1;
    uint64_t size = 0;
    toff_t at = 0;
    Complaints complaints;
};

tsize_t fileReadProc(thandle_t h, tdata_t buffer, tsize_t size)
{
    auto* s = static_cast<FileSource*>(h);
    if (size <= 0)
        return 0;
    size_t got = 0;
    while (got < size_t(size)) {
        const ssize_t n = ::pread(s->fd, static_cast<char*>(buffer) + got, size_t(size) - got,
                                  off_t(s->at + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // shorter than it was: libtiff sees a short read and fails
        got += size_t(n);
    }
    s->at += got;
    return tsize_t(got);
}

toff_t fileSeekProc(thandle_t h, toff_t offset, int whence)
{
    auto* s = static_cast<FileSource*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->at;
    else if (whence == SEEK_END)
        base = s->size;
    if (offset > std::numeric_limits<toff_t>::max() - base)
        return toff_t(-1);
    s->at = base + offset;
    return s->at;
}

toff_t fileSizeProc(thandle_t h)
{
    return static_cast<FileSource*>(h)->size;
}

struct TiffClose
{
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, TiffClose>;

void quietLibrary()
{
    // libtiff prints its complaints about damaged files; a damaged picture
    // is reported by our own error instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

int onError(TIFF*, void* complaints, const char*, const char*, va_list)
{
    ++static_cast<Complaints*>(complaints)->errors;
    return 1; // told: not passed on to the (silenced) global handler
}

int onWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct OptionsFree
{
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// libtiff allocates a strip or a tile at a time; none may be larger than a
// frame, so a forged strip size fails at its allocation, and this is the
// last guard behind the estimate each decode checks first.
Tiff openWith(thandle_t handle, Complaints& complaints, TIFFReadWriteProc read, TIFFSeekProc seek,
              TIFFSizeProc size)
{
    quietLibrary();
    const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        return {};
    TIFFOpenOptionsSetMaxSingleMemAlloc(
        options.get(), tmsize_t(std::min<uint64_t>(PictureBudget::frameBytes(),
                                                   uint64_t(std::numeric_limits<tmsize_t>::max()))));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &complaints);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, nullptr);
    return Tiff(TIFFClientOpenExt("picture", "rm", handle, read, writeProc, seek, closeProc, size,
                                  mapProc, unmapProc, options.get()));
}

Tiff open(Source& source)
{
    if (source.data.size() < 8)
        return {};
    return openWith(&source, source.complaints, readProc, seekProc, sizeProc);
}

Tiff open(FileSource& source)
{
    if (source.size < 8)
        return {};
    return openWith(&source, source.complaints, fileReadProc, fileSeekProc, fileSizeProc);
}

// libtiff's own buffers while its RGBA reader reads rows rows: the decoded
// strip or tile, one per plane when the planes lie apart, and the
// compressed bytes read for it (no more than the file holds).
uint64_t readerWork(TIFF* tiff, uint64_t fileSize)
{
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const uint64_t piece = TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? std::max<uint16_t>(samples, 1) : 1;
    uint64_t compressed = 0;
    const uint32_t pieces = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t i = 0; i < pieces && i < 4096; ++i)
        compressed = std::max(compressed, TIFFGetStrileByteCount(tiff, i));
    compressed = std::min(compressed, fileSize);
    return PictureBudget::times(piece, planes) + PictureBudget::times(compressed, planes);
}

struct Stored
{
    uint32_t width = 0, height = 0;
    uint16_t bits = 8, samples = 1, orientation = ORIENTATION_TOPLEFT, photometric = 0;
};

bool storedOf(TIFF* tiff, Stored& s)
{
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &s.width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &s.height) || s.width == 0 || s.height == 0)
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &s.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &s.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &s.orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &s.photometric);
    if (s.orientation < 1 || s.orientation > 8)
        s.orientation = ORIENTATION_TOPLEFT;
    return true;
}

struct RgbaImage
{
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

// libtiff's RGBA reader premultiplies unassociated alpha, which a division
// back would not restore exactly: the samples are declared associated
// instead, so that they come through as stored. True when they were.
bool passStraightAlpha(TIFF* tiff)
{
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) && extraCount == 1 &&
        extraTypes && extraTypes[0] == EXTRASAMPLE_UNASSALPHA) {
        const uint16_t associated = EXTRASAMPLE_ASSOCALPHA;
        return TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &associated) != 0;
    }
    return false;
}

bool beginRgba(TIFF* tiff, RgbaImage& rgba)
{
    char message[1024];
    // A strip that cannot be read must fail the picture: otherwise libtiff
    // goes on and shows the previous strip's pixels (or nothing) in its
    // place, and a damaged picture would pass for a good one. libtiff says
    // so through its error handler (Complaints), and the caller judges;
    // stopping at every strip its decoder gives up on would refuse the fax
    // pages libtiff itself draws after a mere warning.
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&rgba.image, tiff, 0, message))
        return false;
    rgba.begun = true;
    // Rows as stored, top first; a turn comes after.
    rgba.image.req_orientation = ORIENTATION_TOPLEFT;
    rgba.image.orientation = ORIENTATION_TOPLEFT;
    return true;
}

// libtiff packs R in the low byte; associated alpha comes premultiplied.
void toArgb(uint32_t* p, size_t n, bool straight)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = p[i];
        const uint32_t a = v >> 24;
        uint32_t r = v & 0xFF, g = v >> 8 & 0xFF, b = v >> 16 & 0xFF;
        if (!straight && a != 0 && a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        p[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

} // namespace

namespace TiffCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    Source source{data, 0, {}};
    const Tiff tiff = open(source);
    Stored s;
    if (!tiff || !storedOf(tiff.get(), s))
        return std::nullopt;
    char message[1024];
    if (!TIFFRGBAImageOK(tiff.get(), message))
        return std::nullopt;
    PictureHeader info;
    info.orientation = s.orientation;
    const bool swap = Orientation::swapsSides(info.orientation);
    info.width = int(swap ? s.height : s.width);
    info.height = int(swap ? s.width : s.height);
    info.bitDepth = s.photometric == PHOTOMETRIC_PALETTE
                        ? 8
                        : uint8_t(std::min<int>(s.samples * std::max<int>(s.bits, 1), 64));
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    Source source{data, 0, {}};
    const Tiff tiff = open(source);
    Stored s;
    // A turned picture is held twice while it turns.
    if (!tiff || !storedOf(tiff.get(), s) || s.width > 0x7FFFFFFF || s.height > 0x7FFFFFFF ||
        !PictureBudget::allowsDecode(s.width, s.height, readerWork(tiff.get(), data.size()),
                                     s.orientation != ORIENTATION_TOPLEFT ? 2 : 1, error))
        return false;
    const bool straight = passStraightAlpha(tiff.get());
    RgbaImage rgba;
    if (!beginRgba(tiff.get(), rgba))
        return false;
    Bitmap32 picture;
    try {
        picture.setSizeUninitialized(int(s.width), int(s.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // What the directory's reading said is past; the strips are judged.
    source.complaints.errors = 0;
    if (!TIFFRGBAImageGet(&rgba.image, picture.bits(), s.width, s.height) ||
        source.complaints.errors > 0)
        return false;
    toArgb(picture.bits(), picture.pixelCount(), straight);
    if (s.orientation != ORIENTATION_TOPLEFT) {
        try {
            picture = Orientation::applied(picture, s.orientation);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    out.swap(picture);
    return true;
}

} // namespace TiffCodec

struct TiffRowReader::State
{
    RegularFile file;
    FileSource source;
    Tiff tiff;
    RgbaImage rgba;
    Stored stored;
    bool straight = false;
    // Rows are decoded a strip (or a row of tiles) at a time, as libtiff
    // stores them, and handed out from here.
    std::vector<uint32_t> band;
    uint32_t bandFirst = 0;
    uint32_t bandRows = 0;
    uint32_t bandHeight = 0;
    uint32_t next = 0;
};

TiffRowReader::TiffRowReader(const QString& path) : m_state(std::make_unique<State>())
{
    m_state->file = RegularFile::open(path);
}

TiffRowReader::~TiffRowReader() = default;

bool TiffRowReader::open(PictureError* error)
{
    State& s = *m_state;
    if (!s.file.isOpen())
        return false;
    s.source = FileSource{s.file.descriptor(), s.file.size(), 0, {}};
    s.tiff = ::open(s.source);
    if (!s.tiff || !storedOf(s.tiff.get(), s.stored) ||
        s.stored.orientation != ORIENTATION_TOPLEFT || s.stored.width > 0x7FFFFFFF ||
        s.stored.height > 0x7FFFFFFF)
        return false;
    uint32_t band = 0;
    if (TIFFIsTiled(s.tiff.get()))
        TIFFGetField(s.tiff.get(), TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(s.tiff.get(), TIFFTAG_ROWSPERSTRIP, &band);
    s.bandHeight = std::clamp<uint32_t>(band, 1, s.stored.height);
    // No frame is held, but a band of rows is, beside libtiff's strip: a
    // picture of one strip is as costly this way as whole.
    if (!PictureBudget::allowsDecode(
            s.stored.width, s.stored.height,
            PictureBudget::frameOf(s.stored.width, s.bandHeight) + readerWork(s.tiff.get(), s.source.size), 0, error))
        return false;
    s.straight = passStraightAlpha(s.tiff.get());
    if (!beginRgba(s.tiff.get(), s.rgba))
        return false;
    try {
        s.band.resize(size_t(s.stored.width) * s.bandHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int TiffRowReader::width() const
{
    return m_state->tiff ? int(m_state->stored.width) : 0;
}

int TiffRowReader::height() const
{
    return m_state->tiff ? int(m_state->stored.height) : 0;
}

bool TiffRowReader::readRows(uint32_t* const* rows, int count)
{
    State& s = *m_state;
    if (!s.rgba.begun || count < 0)
        return false;
    const uint32_t width = s.stored.width;
    for (int i = 0; i < count; ++i) {
        if (s.next >= s.stored.height)
            return false;
        if (s.next >= s.bandFirst + s.bandRows) {
            s.bandFirst = s.next;
            s.bandRows = std::min(s.bandHeight, s.stored.height - s.next);
            s.rgba.image.row_offset = int(s.bandFirst);
            s.rgba.image.col_offset = 0;
            s.source.complaints.errors = 0;
            if (!TIFFRGBAImageGet(&s.rgba.image, s.band.data(), width, s.bandRows) ||
                s.source.complaints.errors > 0) {
                s.bandRows = 0;
                return false;
            }
            toArgb(s.band.data(), size_t(width) * s.bandRows, s.straight);
        }
        std::memcpy(rows[i], s.band.data() + size_t(s.next - s.bandFirst) * width,
                    size_t(width) * 4);
        ++s.next;
    }
    return true;
}
