#include "graphics/PictureHeader.h"

#include "graphics/BmpReader.h"
#include "graphics/JpegDecoder.h"
#include "graphics/RegularFile.h"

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
    result.width = decoder.width();
    result.height = decoder.height();
    result.bitDepth = PictureHeader::jpegDepth(decoder.components());
    return result;
}

} // namespace

PictureHeader::Kind PictureHeader::kindOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0)
        return Kind::None;
    const QStringView extension = QStringView(path).mid(dot + 1);
    const auto is = [&](const char* name) {
        return extension.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("bmp"))
        return Kind::Bitmap;
    if (is("jpg") || is("jpe") || is("jpeg"))
        return Kind::Jpeg;
    return Kind::None;
}

std::optional<PictureHeader> PictureHeader::read(const QString& path)
{
    switch (kindOf(path)) {
    case Kind::Bitmap:
        return readBitmap(path);
    case Kind::Jpeg:
        return readJpeg(path);
    case Kind::None:
        break;
    }
    return std::nullopt;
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
