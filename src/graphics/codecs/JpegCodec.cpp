#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/codecs/PictureCodecs.h"

#include <new>

namespace {

PictureHeader headerOf(const JpegDecoder& decoder)
{
    PictureHeader header;
    header.orientation = decoder.orientation();
    const bool turned = Orientation::swapsSides(header.orientation);
    header.width = turned ? decoder.height() : decoder.width();
    header.height = turned ? decoder.width() : decoder.height();
    // A grey JPEG decodes to 8 bits, anything else to 24-bit colour.
    header.bitDepth = decoder.components() == 1 ? 8 : 24;
    return header;
}

} // namespace

namespace JpegCodec {

bool decodeTurned(JpegDecoder& decoder, Bitmap32& out, PictureError* error)
{
    if (decoder.orientation() == 1)
        return decoder.decode(out, error);
    // The picture as stored and as shown are held at once.
    if (!PictureBudget::allowsDecode(uint64_t(decoder.scaledWidth()),
                                     uint64_t(decoder.scaledHeight()), decoder.workBytes(), 2,
                                     error))
        return false;
    Bitmap32 stored;
    if (!decoder.decode(stored, error))
        return false;
    try {
        Bitmap32 shown = Orientation::applied(stored, decoder.orientation());
        out.swap(shown);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int coveringScale(int width, int height, int neededWidth, int neededHeight)
{
    for (int scale = 3; scale > 0; --scale) {
        const int d = 1 << scale;
        if ((width + d - 1) / d >= neededWidth && (height + d - 1) / d >= neededHeight)
            return scale;
    }
    return 0;
}

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    JpegDecoder decoder;
    if (!decoder.openMemory(data.data(), data.size()))
        return std::nullopt;
    return headerOf(decoder);
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    JpegDecoder decoder;
    return decoder.openMemory(data.data(), data.size()) && decodeTurned(decoder, out, error);
}

std::optional<PictureHeader> readFileHeader(const QString& path)
{
    JpegDecoder decoder;
    if (!decoder.openFile(path))
        return std::nullopt;
    return headerOf(decoder);
}

bool loadFile(const QString& path, Bitmap32& out,
              const std::function<bool(int width, int height)>& forShrinking, PictureError* error)
{
    JpegDecoder decoder;
    if (!decoder.openFile(path))
        return false;
    const PictureHeader shown = headerOf(decoder);
    // Shrunk to half or less, the smoothed colour planes would not show.
    decoder.setSmoothChroma(!(forShrinking && forShrinking(shown.width, shown.height)));
    return decodeTurned(decoder, out, error);
}

} // namespace JpegCodec
