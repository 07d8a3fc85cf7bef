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

struct DecoderDelete
{
    void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); }
};
using Decoder = std::unique_ptr<JxlDecoder, DecoderDelete>;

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

PictureInfo infoOf(const JxlBasicInfo& basic)
{
    PictureInfo info;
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

std::optional<PictureInfo> readInfo(std::span<const uint8_t> data)
{
    const Decoder decoder = start(data, JXL_DEC_BASIC_INFO);
    if (!decoder || JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO)
        return std::nullopt;
    JxlBasicInfo basic;
    if (JxlDecoderGetBasicInfo(decoder.get(), &basic) != JXL_DEC_SUCCESS || !sane(basic))
        return std::nullopt;
    return infoOf(basic);
}

bool decode(std::span<const uint8_t> data, Bitmap32& out)
{
    const Decoder decoder = start(data, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
    if (!decoder)
        return false;
    JxlBasicInfo basic{};
    PictureInfo info;
    // Grey comes with its alpha as two channels, colour with alpha as four
    // (opaque where the picture has none).
    JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    std::vector<uint8_t> pixels;
    try {
        for (;;) {
            switch (JxlDecoderProcessInput(decoder.get())) {
            case JXL_DEC_BASIC_INFO:
                if (JxlDecoderGetBasicInfo(decoder.get(), &basic) != JXL_DEC_SUCCESS ||
                    !sane(basic) || !PictureBudget::allows(basic.xsize, basic.ysize))
                    return false;
                info = infoOf(basic);
                format.num_channels = basic.num_color_channels == 1 ? 2 : 4;
                break;
            case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
                size_t size = 0;
                if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) !=
                        JXL_DEC_SUCCESS ||
                    size != size_t(info.width) * size_t(info.height) * format.num_channels)
                    return false;
                pixels.resize(size);
                if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, pixels.data(), size) !=
                    JXL_DEC_SUCCESS)
                    return false;
                break;
            }
            case JXL_DEC_FULL_IMAGE: {
                // The first frame is the picture; an animation's others are not.
                Bitmap32 picture;
                picture.setSizeUninitialized(info.width, info.height);
                const uint8_t* src = pixels.data();
                uint32_t* dst = picture.bits();
                for (size_t i = 0, n = picture.pixelCount(); i < n; ++i) {
                    if (format.num_channels == 2) {
                        const uint32_t g = src[0];
                        dst[i] = uint32_t(src[1]) << 24 | g << 16 | g << 8 | g;
                        src += 2;
                    } else {
                        dst[i] = uint32_t(src[3]) << 24 | uint32_t(src[0]) << 16 |
                                 uint32_t(src[1]) << 8 | uint32_t(src[2]);
                        src += 4;
                    }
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
