#include "graphics/RegularFile.h"
#include "graphics/codecs/BmpReader.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <unistd.h>

namespace BmpCodec {

std::optional<PictureHeader> readHead(std::span<const uint8_t> head, uint64_t fileSize)
{
    const auto info = BmpReader::readInfo(head.data(), std::min(head.size(), kHeadBytes));
    // The pixels must all be there, or the full read would fail.
    if (!info || fileSize < info->requiredSize)
        return std::nullopt;
    PictureHeader result;
    result.width = info->width;
    result.height = info->height;
    result.bitDepth = depthOf(info->bitCount, info->redMask, info->greenMask, info->blueMask);
    return result;
}

uint8_t depthOf(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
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

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    return readHead(data, data.size());
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    return BmpReader::read(data.data(), data.size(), out, error);
}

std::optional<PictureHeader> readFileHeader(const QString& path)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen())
        return std::nullopt;
    uint8_t head[kHeadBytes];
    const ssize_t got = ::pread(file.descriptor(), head, sizeof head, 0);
    if (got <= 0)
        return std::nullopt;
    return readHead({head, size_t(got)}, file.size());
}

bool loadFile(const QString& path, Bitmap32& out, const std::function<bool(int, int)>&,
              PictureError* error)
{
    return BmpReader::readFile(path, out, error);
}

} // namespace BmpCodec
