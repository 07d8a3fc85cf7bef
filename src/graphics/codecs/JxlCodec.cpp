#include "graphics/PictureBudget.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <jxl/decode.h>
#include <memory>
#include <new>
#include <vector>

// libjxl turns the picture to its orientation itself; the basic info gives
// the sides as stored.
namespace {

constexpr uint64_t kFixedWork = uint64_t(32) << 20;

struct DecoderDelete
{
    void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); }
};
using Decoder = std::unique_ptr<JxlDecoder, DecoderDelete>;

// libjxl's working memory for a picture, as libjxl 0.7 was measured to take
// it (its planes are allocated apart from any memory manager of ours, so
// this is checked before decoding instead): a plane of 32-bit samples per
// channel, alpha included, and for a picture with alpha as much again as
// four planes, besides buffers per group.
uint64_t libraryWork(const JxlBasicInfo& basic)
{
    const uint64_t pixels = uint64_t(basic.xsize) * basic.ysize;
    const uint64_t planes = uint64_t(basic.num_color_channels) + basic.num_extra_channels;
    const uint64_t perPixel = planes * 4 + (basic.alpha_bits > 0 ? 16 : 0);
    return PictureBudget::times(pixels, perPixel) + kFixedWork;
}

Decoder start(std::span<const uint8_t> data, int events)
{
    if (data.empty())
        return {};
    Decoder decoder(JxlDecoderCreate(nullptr));
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS ||
        JxlDecoderSetUnpremultiplyAlpha(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder.get(), data.data(), data.size()) != JXL_DEC_SUCCESS)
        return {};
    JxlDecoderCloseInput(decoder.get());
    return decoder;
}

PictureHeader infoOf(const JxlBasicInfo& basic)
{
    PictureHeader info;
    info.orientation = int(basic.orientation);
    const bool swap = Orientation::swapsSides(info.orientation);
    info.width = int(swap ? basic.ysize : basic.xsize);
    info.height = int(swap ? basic.xsize : basic.ysize);
    const int channels = int(basic.num_color_channels) + (basic.alpha_bits > 0 ? 1 : 0);
    info.bitDepth = uint8_t(std::min<int>(channels * (basic.bits_per_sample > 8 ? 16 : 8), 64));
    return info;
}

bool sane(const JxlBasicInfo& basic)
{
    return basic.xsize > 0 && basic.ysize > 0 &&
           (basic.num_color_channels == 1 || basic.num_color_channels == 3);
}

} // namespace

namespace JxlCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    const Decoder decoder = start(data, JXL_DEC_BASIC_INFO);
    if (!decoder || JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO)
        return std::nullopt;
    JxlBasicInfo basic;
    if (JxlDecoderGetBasicInfo(decoder.get(), &basic) != JXL_DEC_SUCCESS || !sane(basic))
        return std::nullopt;
    return infoOf(basic);
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    const Decoder decoder = start(data, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
    if (!decoder)
        return false;
    JxlBasicInfo basic{};
    PictureHeader info;
    // Colour with alpha, grey spread to colour, opaque where the picture has
    // no alpha, written straight into the frame: no second copy of it.
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    Bitmap32 picture;
    try {
        for (;;) {
            switch (JxlDecoderProcessInput(decoder.get())) {
            case JXL_DEC_BASIC_INFO: {
                if (JxlDecoderGetBasicInfo(decoder.get(), &basic) != JXL_DEC_SUCCESS ||
                    !sane(basic))
                    return false;
                const uint64_t work = libraryWork(basic);
                if (!PictureBudget::allowsDecode(basic.xsize, basic.ysize, work, 1, error))
                    return false;
                info = infoOf(basic);
                break;
            }
            case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
                size_t size = 0;
                if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) !=
                        JXL_DEC_SUCCESS ||
                    size != size_t(info.width) * size_t(info.height) * 4)
                    return false;
                picture.setSizeUninitialized(info.width, info.height);
                if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, picture.bits(), size) !=
                    JXL_DEC_SUCCESS)
                    return false;
                break;
            }
            case JXL_DEC_FULL_IMAGE: {
                // The first frame is the picture; an animation's others are
                // not. Bytes R, G, B, A become 0xAARRGGBB.
                uint32_t* p = picture.bits();
                for (size_t i = 0, n = picture.pixelCount(); i < n; ++i) {
                    const uint32_t v = p[i];
                    p[i] = (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu);
                }
                out.swap(picture);
                return true;
            }
            default: // an error, more input than the file has, or a surprise
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace JxlCodec
