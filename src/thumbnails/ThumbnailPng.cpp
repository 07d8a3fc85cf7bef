#include "thumbnails/ThumbnailPng.h"

#include <zlib.h>

namespace {

void put32(QByteArray& out, uint32_t v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void chunk(QByteArray& out, const char type[4], const QByteArray& data)
{
    put32(out, uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
    put32(out, uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

bool validKeyword(const QByteArray& keyword)
{
    return !keyword.isEmpty() && keyword.size() <= 79 && !keyword.contains('\0');
}

} // namespace

QByteArray ThumbnailPng::encode(const QImage& picture, const Texts& texts)
{
    if (picture.isNull())
        return {};
    for (const auto& [keyword, text] : texts)
        if (!validKeyword(keyword) || text.contains('\0'))
            return {};
    const QImage image = picture.format() == QImage::Format_RGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();

    // Filter type 1 (Sub) on every row: each byte minus the same channel of
    // the pixel to its left, which smooth pictures turn into small numbers.
    const size_t stride = size_t(w) * 3 + 1;
    QByteArray raw(qsizetype(stride * size_t(h)), Qt::Uninitialized);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint8_t*>(raw.data()) + size_t(y) * stride;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        *out++ = 1;
        uint8_t r0 = 0, g0 = 0, b0 = 0;
        for (int x = 0; x < w; ++x) {
            const uint8_t r = uint8_t(qRed(in[x])), g = uint8_t(qGreen(in[x])),
                          b = uint8_t(qBlue(in[x]));
            *out++ = uint8_t(r - r0);
            *out++ = uint8_t(g - g0);
            *out++ = uint8_t(b - b0);
            r0 = r;
            g0 = g;
            b0 = b;
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        return {};
    packed.truncate(qsizetype(packedSize));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    chunk(png, "IHDR", header);
    for (const auto& [keyword, text] : texts)
        chunk(png, "tEXt", keyword + '\0' + text);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}
