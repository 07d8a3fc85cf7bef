#include "graphics/PictureBudget.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <tiffio.h>

// The first page of a TIFF through libtiff's RGBA reader, read as stored and
// then turned by its Orientation tag (the same numbers as EXIF's).
namespace {

struct Source
{
    std::span<const uint8_t> data;
    toff_t at = 0;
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

int mapProc(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void unmapProc(thandle_t, tdata_t, toff_t) {}

struct TiffClose
{
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, TiffClose>;

Tiff open(Source& source)
{
    // libtiff prints its complaints about damaged files; a damaged picture
    // is reported by our own error instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
    if (source.data.size() < 8)
        return {};
    return Tiff(TIFFClientOpen("picture", "rm", &source, readProc, writeProc, seekProc, closeProc,
                               sizeProc, mapProc, unmapProc));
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

} // namespace

namespace TiffCodec {

std::optional<PictureInfo> readInfo(std::span<const uint8_t> data)
{
    Source source{data};
    const Tiff tiff = open(source);
    Stored s;
    if (!tiff || !storedOf(tiff.get(), s))
        return std::nullopt;
    char message[1024];
    if (!TIFFRGBAImageOK(tiff.get(), message))
        return std::nullopt;
    PictureInfo info;
    info.orientation = s.orientation;
    const bool swap = Orientation::swapsSides(info.orientation);
    info.width = int(swap ? s.height : s.width);
    info.height = int(swap ? s.width : s.height);
    info.bitDepth = s.photometric == PHOTOMETRIC_PALETTE
                        ? 8
                        : uint8_t(std::min<int>(s.samples * std::max<int>(s.bits, 1), 64));
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out)
{
    Source source{data};
    const Tiff tiff = open(source);
    Stored s;
    if (!tiff || !storedOf(tiff.get(), s) || s.width > 0x7FFFFFFF || s.height > 0x7FFFFFFF ||
        !PictureBudget::allows(s.width, s.height))
        return false;
    // libtiff's RGBA reader premultiplies unassociated alpha, which a
    // division back would not restore exactly: the samples are declared
    // associated instead, so that they come through as stored.
    bool straight = false;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    if (TIFFGetField(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) &&
        extraCount == 1 && extraTypes && extraTypes[0] == EXTRASAMPLE_UNASSALPHA) {
        const uint16_t associated = EXTRASAMPLE_ASSOCALPHA;
        straight = TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, 1, &associated) != 0;
    }
    char message[1024];
    RgbaImage rgba;
    if (!TIFFRGBAImageOK(tiff.get(), message) ||
        !TIFFRGBAImageBegin(&rgba.image, tiff.get(), 0, message))
        return false;
    rgba.begun = true;
    // Rows as stored, top first; the turn comes after.
    rgba.image.req_orientation = ORIENTATION_TOPLEFT;
    rgba.image.orientation = ORIENTATION_TOPLEFT;
    Bitmap32 picture;
    try {
        picture.setSizeUninitialized(int(s.width), int(s.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!TIFFRGBAImageGet(&rgba.image, picture.bits(), s.width, s.height))
        return false;
    // libtiff packs R in the low byte; associated alpha comes premultiplied.
    uint32_t* p = picture.bits();
    for (size_t i = 0, n = picture.pixelCount(); i < n; ++i) {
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
