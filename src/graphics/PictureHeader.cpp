#include "graphics/PictureHeader.h"

#include "graphics/BmpReader.h"
#include "graphics/JpegDecoder.h"
#include "graphics/PictureFormat.h"
#include "graphics/RegularFile.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <unistd.h>

namespace {

std::optional<PictureHeader> readBitmap(const QString& path)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen())
        return std::nullopt;
    uint8_t head[PictureHeader::kBitmapHeadBytes];
    const ssize_t got = ::pread(file.descriptor(), head, sizeof head, 0);
    if (got <= 0)
        return std::nullopt;
    return PictureHeader::fromBitmapHead(head, size_t(got), file.size());
}

std::optional<PictureHeader> readJpeg(const QString& path)
{
    JpegDecoder decoder;
    if (!decoder.openFile(path))
        return std::nullopt;
    PictureHeader result;
    const bool turned = Orientation::swapsSides(decoder.orientation());
    result.width = turned ? decoder.height() : decoder.width();
    result.height = turned ? decoder.width() : decoder.height();
    result.bitDepth = PictureHeader::jpegDepth(decoder.components());
    return result;
}

} // namespace

std::optional<PictureHeader> PictureHeader::read(const QString& path)
{
    const PictureFormat format = PictureFormats::ofFile(path);
    switch (format) {
    case PictureFormat::Bitmap:
        return readBitmap(path);
    case PictureFormat::Jpeg:
        return readJpeg(path);
    default:
        break;
    }
    if (!PictureCodecs::handles(format))
        return std::nullopt;
    const std::optional<PictureInfo> info = PictureCodecs::readFileInfo(format, path);
    if (!info)
        return std::nullopt;
    PictureHeader result;
    result.width = info->width;
    result.height = info->height;
    result.bitDepth = info->bitDepth;
    return result;
}

std::optional<PictureHeader> PictureHeader::fromBitmapHead(const uint8_t* head, size_t headSize,
                                                           uint64_t fileSize)
{
    const auto info = BmpReader::readInfo(head, std::min(headSize, kBitmapHeadBytes));
    // The pixels must all be there, or the full read would fail.
    if (!info || fileSize < info->requiredSize)
        return std::nullopt;
    PictureHeader result;
    result.width = info->width;
    result.height = info->height;
    result.bitDepth = bitmapDepth(info->bitCount, info->redMask, info->greenMask, info->blueMask);
    return result;
}

uint8_t PictureHeader::bitmapDepth(int bitCount, uint32_t redMask, uint32_t greenMask,
                                   uint32_t blueMask)
{
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        return uint8_t(bitCount);
    case 16:
        if (redMask == 0x7C00 && greenMask == 0x03E0 && blueMask == 0x001F)
            return 15;
        if (redMask == 0xF800 && greenMask == 0x07E0 && blueMask == 0x001F)
            return 16;
        return 0;
    default:
        return 0;
    }
}
