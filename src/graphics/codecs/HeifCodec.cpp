#include "graphics/PictureBudget.h"
#include "graphics/codecs/PictureCodecs.h"

#include <libheif/heif.h>
#include <memory>
#include <new>

// HEIF/HEIC and AVIF share one container, read by libheif, which applies
// the container's own rotation and mirroring: sizes and pixels are as shown.
namespace {

struct ContextDelete
{
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleDelete
{
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageDelete
{
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextDelete>;
using Handle = std::unique_ptr<heif_image_handle, HandleDelete>;
using Image = std::unique_ptr<heif_image, ImageDelete>;

// What libheif holds beside our frame: the decoder's planes (as many as
// 4:4:4 has, and its reference copy of them), wider samples past 8 bits,
// an alpha plane, and the interleaved RGBA it converts them to.
uint64_t libraryWork(const heif_image_handle* handle)
{
    const uint64_t pixels = uint64_t(heif_image_handle_get_width(handle)) *
                            uint64_t(heif_image_handle_get_height(handle));
    const uint64_t sample = heif_image_handle_get_luma_bits_per_pixel(handle) > 8 ? 2 : 1;
    const uint64_t planes = 2 * 3 + (heif_image_handle_has_alpha_channel(handle) ? 1 : 0);
    return PictureBudget::times(pixels, 4 + planes * sample);
}

// The primary picture; data must outlive the context.
Handle primary(std::span<const uint8_t> data, Context& context)
{
    if (data.size() < 12)
        return {};
    context.reset(heif_context_alloc());
    if (!context)
        return {};
    if (heif_context_read_from_memory_without_copy(context.get(), data.data(), data.size(), nullptr)
            .code != heif_error_Ok)
        return {};
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok)
        return {};
    Handle owned(handle);
    if (heif_image_handle_get_width(handle) <= 0 || heif_image_handle_get_height(handle) <= 0)
        return {};
    return owned;
}

} // namespace

namespace HeifCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    Context context;
    const Handle handle = primary(data, context);
    if (!handle)
        return std::nullopt;
    PictureHeader info;
    info.width = heif_image_handle_get_width(handle.get());
    info.height = heif_image_handle_get_height(handle.get());
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    info.bitDepth = uint8_t((alpha ? 4 : 3) * (bits > 8 ? 16 : 8));
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    Context context;
    const Handle handle = primary(data, context);
    if (!handle)
        return false;
    const int declaredWidth = heif_image_handle_get_width(handle.get());
    const int declaredHeight = heif_image_handle_get_height(handle.get());
    if (!PictureBudget::allowsDecode(uint64_t(declaredWidth), uint64_t(declaredHeight),
                                     libraryWork(handle.get()), 1, error))
        return false;
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                          nullptr)
            .code != heif_error_Ok)
        return false;
    const Image image(decoded);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The decoded size is the picture's: a layered AVIF's may differ from
    // what its header box declares, and libheif's own tools show it so.
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0 || stride < width * 4 ||
        !PictureBudget::allows(uint64_t(width), uint64_t(height), error))
        return false;
    Bitmap32 picture;
    try {
        picture.setSizeUninitialized(width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = plane + size_t(y) * size_t(stride);
        uint32_t* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x, src += 4)
            row[x] = uint32_t(src[3]) << 24 | uint32_t(src[0]) << 16 | uint32_t(src[1]) << 8 |
                     uint32_t(src[2]);
    }
    out.swap(picture);
    return true;
}

} // namespace HeifCodec
