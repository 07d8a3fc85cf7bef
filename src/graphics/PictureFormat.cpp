#include "graphics/PictureFormat.h"

#include "graphics/RegularFile.h"

#include <cstring>
#include <unistd.h>

namespace {

bool startsWith(std::span<const uint8_t> head, std::initializer_list<uint8_t> bytes,
                size_t offset = 0)
{
    if (head.size() < offset + bytes.size())
        return false;
    return std::memcmp(head.data() + offset, std::data(bytes), bytes.size()) == 0;
}

bool isHeifBrand(std::span<const uint8_t> brand)
{
    static const char* const kBrands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                          "heis", "mif1", "msf1", "avif", "avis"};
    for (const char* b : kBrands)
        if (std::memcmp(brand.data(), b, 4) == 0)
            return true;
    return false;
}

// An ISO media file whose major brand, or a compatible brand within the
// sniffed bytes, is one of HEIF's or AVIF's.
bool isHeif(std::span<const uint8_t> head)
{
    if (head.size() < 12 || std::memcmp(head.data() + 4, "ftyp", 4) != 0)
        return false;
    const uint32_t boxSize = uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 |
                             uint32_t(head[2]) << 8 | uint32_t(head[3]);
    if (boxSize < 16)
        return false;
    if (isHeifBrand(head.subspan(8, 4)))
        return true;
    const size_t end = std::min<size_t>(boxSize, head.size());
    for (size_t at = 16; at + 4 <= end; at += 4)
        if (isHeifBrand(head.subspan(at, 4)))
            return true;
    return false;
}

bool hasIcoExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
}

struct Kind
{
    PictureFormat format;
    const char* label;
    std::initializer_list<const char*> extensions;
};

const Kind kKinds[] = {
    {PictureFormat::Jpeg, "JPEG", {"jpg", "jpeg", "jpe"}},
    {PictureFormat::Png, "PNG", {"png"}},
    {PictureFormat::WebP, "WebP", {"webp"}},
    {PictureFormat::Heif, "AVIF and HEIF", {"avif", "heic", "heif", "hif"}},
    {PictureFormat::JpegXl, "JPEG XL", {"jxl"}},
    {PictureFormat::Tiff, "TIFF", {"tif", "tiff"}},
    {PictureFormat::Gif, "GIF", {"gif"}},
    {PictureFormat::Bitmap, "Bitmap", {"bmp"}},
};

} // namespace

namespace PictureFormats {

PictureFormat sniff(std::span<const uint8_t> head)
{
    if (startsWith(head, {0xFF, 0xD8, 0xFF}))
        return PictureFormat::Jpeg;
    if (startsWith(head, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return PictureFormat::Png;
    if (startsWith(head, {'R', 'I', 'F', 'F'}) && startsWith(head, {'W', 'E', 'B', 'P'}, 8))
        return PictureFormat::WebP;
    if (isHeif(head))
        return PictureFormat::Heif;
    if (startsWith(head, {0xFF, 0x0A}) ||
        startsWith(head, {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A}))
        return PictureFormat::JpegXl;
    if (startsWith(head, {'I', 'I', 0x2A, 0}) || startsWith(head, {'M', 'M', 0, 0x2A}) ||
        startsWith(head, {'I', 'I', 0x2B, 0}) || startsWith(head, {'M', 'M', 0, 0x2B}))
        return PictureFormat::Tiff;
    if (startsWith(head, {'G', 'I', 'F', '8', '7', 'a'}) ||
        startsWith(head, {'G', 'I', 'F', '8', '9', 'a'}))
        return PictureFormat::Gif;
    if (startsWith(head, {'B', 'M'}))
        return PictureFormat::Bitmap;
    return PictureFormat::None;
}

PictureFormat ofFile(const QString& path)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen())
        return PictureFormat::None;
    uint8_t head[kSniffBytes];
    const ssize_t got = ::pread(file.descriptor(), head, sizeof head, 0);
    if (got <= 0)
        return PictureFormat::None;
    const PictureFormat format = sniff({head, size_t(got)});
    if (format == PictureFormat::None && hasIcoExtension(path))
        return PictureFormat::Icon;
    return format;
}

QStringList extensions(PictureFormat format)
{
    if (format == PictureFormat::Icon)
        return {QStringLiteral("ico")};
    for (const Kind& kind : kKinds)
        if (kind.format == format) {
            QStringList result;
            for (const char* e : kind.extensions)
                result << QString::fromLatin1(e);
            return result;
        }
    return {};
}

QStringList allExtensions()
{
    QStringList result;
    for (const Kind& kind : kKinds)
        result << extensions(kind.format);
    return result;
}

QStringList nameFilters()
{
    const auto patterns = [](const QStringList& exts) {
        QStringList p;
        for (const QString& e : exts)
            p << QStringLiteral("*.") + e;
        return p.join(QLatin1Char(' '));
    };
    QStringList filters{QStringLiteral("All pictures (%1)").arg(patterns(allExtensions()))};
    for (const Kind& kind : kKinds)
        filters << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(kind.label),
                                                 patterns(extensions(kind.format)));
    return filters;
}

} // namespace PictureFormats
