#pragma once

#include "graphics/Bitmap32.h"
#include "graphics/PictureError.h"
#include "graphics/PictureFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// What a file's headers say. width and height are as the picture is shown,
// after its orientation; bitDepth is the bits per pixel as stored (8 grey or
// palette, 24 colour, 32 colour with alpha, 48/64 with 16-bit channels).
struct PictureInfo
{
    int width = 0;
    int height = 0;
    uint8_t bitDepth = 0;
    // As EXIF counts it: 1 as stored, 2-8 mirrored and/or turned.
    int orientation = 1;
};

// One namespace per library-backed format. readInfo reads headers only;
// decode gives the first picture (frame, page) at its shown size and
// orientation, pixels 0xAARRGGBB with straight alpha. decode refuses a
// picture over PictureBudget before allocating its pixels (readInfo reports
// what the header claims; PictureCodecs::readInfo refuses it too), telling
// why in error. Both fail (nullopt/false, out untouched) on damaged or
// truncated data; neither throws.
#define ZINTARA_DECLARE_CODEC(Name)                                                                \
    namespace Name {                                                                               \
    std::optional<PictureInfo> readInfo(std::span<const uint8_t> data);                            \
    bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error = nullptr);      \
    }

ZINTARA_DECLARE_CODEC(PngCodec)
ZINTARA_DECLARE_CODEC(WebpCodec)
ZINTARA_DECLARE_CODEC(HeifCodec)
ZINTARA_DECLARE_CODEC(JxlCodec)
ZINTARA_DECLARE_CODEC(TiffCodec)
ZINTARA_DECLARE_CODEC(GifCodec)

#undef ZINTARA_DECLARE_CODEC

namespace WebpCodec {
// The picture decoded straight to width x height, which libwebp scales as
// it decodes: the cheap way to a thumbnail. An animation's first frame and
// a size larger than the picture's come at full size.
bool decodeScaled(std::span<const uint8_t> data, int width, int height, Bitmap32& out,
                  PictureError* error = nullptr);
} // namespace WebpCodec

// The library-backed formats by kind: PNG, WebP, HEIF/AVIF, JPEG XL, TIFF
// and GIF; false/nullopt for any other kind.
namespace PictureCodecs {
bool handles(PictureFormat format);
std::optional<PictureInfo> readInfo(PictureFormat format, std::span<const uint8_t> data);
bool decode(PictureFormat format, std::span<const uint8_t> data, Bitmap32& out,
            PictureError* error = nullptr);

// Bytes that the read overwrites at once: not zeroed first, which for a
// 40 MB TIFF or PNG would be a pass over memory as long as the read.
template <typename T>
struct UninitializedAllocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using FileBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// The file's bytes, at most limit of them from the start; nullopt when it
// cannot be read. Only a regular file is read.
std::optional<FileBytes> readFile(const QString& path, size_t limit = SIZE_MAX);
// The headers of a file: first from its head, then, for a file whose
// headers lie further in (a TIFF's directory, a HEIF's boxes after the
// pixels), from the whole file.
std::optional<PictureInfo> readFileInfo(PictureFormat format, const QString& path);
} // namespace PictureCodecs

// A PNG read row by row from its file, never held whole: for a caller that
// resamples rows as they come. Only a picture that is neither interlaced
// nor turned opens; others go through PngCodec::decode. Rows are 8-bit
// BGRA with straight alpha, as decode gives them.
class PngRowReader
{
public:
    explicit PngRowReader(const QString& path);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // False for a file it cannot take; a refusal for the budget is told in
    // error.
    bool open(PictureError* error = nullptr);
    int width() const;
    int height() const;
    // The next count rows, each width() pixels; false ends the read.
    bool readRows(uint32_t* const* rows, int count);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The first page of a TIFF read a strip at a time from its file, never held
// whole; as PngRowReader. Only a page stored upright opens.
class TiffRowReader
{
public:
    explicit TiffRowReader(const QString& path);
    ~TiffRowReader();
    TiffRowReader(const TiffRowReader&) = delete;
    TiffRowReader& operator=(const TiffRowReader&) = delete;

    bool open(PictureError* error = nullptr);
    int width() const;
    int height() const;
    bool readRows(uint32_t* const* rows, int count);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// EXIF orientation 2-8 applied to a picture decoded as stored.
namespace Orientation {
Bitmap32 applied(const Bitmap32& stored, int orientation);
// Shown sides of a stored width x height.
bool swapsSides(int orientation);
// The orientation in an EXIF block (starting at the TIFF header, "II" or
// "MM"; a leading "Exif\0\0" is skipped); 1 when there is none or it is
// out of range.
int fromExif(std::span<const uint8_t> exif);
} // namespace Orientation

// Pixels with alpha laid over an opaque colour (0xRRGGBB).
void flattenOver(Bitmap32& picture, uint32_t background);
void flattenOver(uint32_t* pixels, size_t count, uint32_t background);
