#include "graphics/PictureBudget.h"
#include "graphics/codecs/PictureCodecs.h"

#include <cstring>
#include <memory>
#include <new>
#include <webp/decode.h>
#include <webp/demux.h>

// EXIF orientation is not applied to WebP: browsers and desktops show a
// WebP as stored, and so do we, so that a picture looks here as it does
// everywhere else.
namespace {

struct AnimDecoderDelete
{
    void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

bool features(std::span<const uint8_t> data, WebPBitstreamFeatures& f)
{
    return !data.empty() && WebPGetFeatures(data.data(), data.size(), &f) == VP8_STATUS_OK &&
           f.width > 0 && f.height > 0;
}

// libwebp's own memory beside the frame it fills: a lossless picture is
// decoded whole into a picture of its own first, and an animation keeps
// its canvas and the one before; a lossy picture needs a few rows.
// (format: 1 lossy, 2 lossless, 0 mixed, as in an animation.)
uint64_t libraryWork(const WebPBitstreamFeatures& f)
{
    const uint64_t frame = PictureBudget::frameOf(uint64_t(f.width), uint64_t(f.height));
    if (f.has_animation)
        return PictureBudget::times(frame, 2);
    return f.format == 1 ? PictureBudget::times(uint64_t(f.width), 64 * 4) : frame;
}

bool decodeFirstFrame(std::span<const uint8_t> data, Bitmap32& picture, PictureError* error)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData webp{data.data(), data.size()};
    const std::unique_ptr<WebPAnimDecoder, AnimDecoderDelete> decoder(
        WebPAnimDecoderNew(&webp, &options));
    if (!decoder)
        return false;
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info) ||
        !PictureBudget::allows(info.canvas_width, info.canvas_height, error))
        return false;
    uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderHasMoreFrames(decoder.get()) ||
        !WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || !frame)
        return false;
    picture.setSizeUninitialized(int(info.canvas_width), int(info.canvas_height));
    std::memcpy(picture.bits(), frame, picture.pixelCount() * 4);
    return true;
}

} // namespace

namespace WebpCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    WebPBitstreamFeatures f;
    if (!features(data, f))
        return std::nullopt;
    PictureHeader info;
    info.width = f.width;
    info.height = f.height;
    info.bitDepth = f.has_alpha ? 32 : 24;
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    WebPBitstreamFeatures f;
    if (!features(data, f) ||
        !PictureBudget::allowsDecode(uint64_t(f.width), uint64_t(f.height), libraryWork(f), 1, error))
        return false;
    Bitmap32 picture;
    try {
        if (f.has_animation) {
            if (!decodeFirstFrame(data, picture, error))
                return false;
        } else {
            picture.setSizeUninitialized(f.width, f.height);
            const size_t bytes = picture.pixelCount() * 4;
            if (!WebPDecodeBGRAInto(data.data(), data.size(),
                                    reinterpret_cast<uint8_t*>(picture.bits()), bytes, f.width * 4))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    out.swap(picture);
    return true;
}

bool decodeScaled(std::span<const uint8_t> data, int width, int height, Bitmap32& out,
                  PictureError* error)
{
    WebPBitstreamFeatures f;
    if (!features(data, f))
        return false;
    if (f.has_animation || width <= 0 || height <= 0 || width >= f.width || height >= f.height)
        return decode(data, out, error);
    // Scaled as it decodes, the picture holds no frame of its full size but
    // the result; a lossless one still costs libwebp its whole picture.
    if (!PictureBudget::allows(uint64_t(width), uint64_t(height), error) ||
        !PictureBudget::allowsDecode(uint64_t(f.width), uint64_t(f.height), libraryWork(f), 0, error))
        return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return false;
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
    Bitmap32 picture;
    try {
        picture.setSizeUninitialized(width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(picture.bits());
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = picture.pixelCount() * 4;
    const bool decoded = WebPDecode(data.data(), data.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!decoded)
        return false;
    out.swap(picture);
    return true;
}

} // namespace WebpCodec
