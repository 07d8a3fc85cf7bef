#include "graphics/codecs/PictureCodecs.h"

#include <cstring>
#include <libexif/exif-data.h>
#include <memory>
#include <new>
#include <vector>

namespace Orientation {

bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

Bitmap32 applied(const Bitmap32& in, int orientation)
{
    if (orientation < 2 || orientation > 8 || in.isEmpty())
        return in;
    const int w = in.width(), h = in.height();
    const bool swap = swapsSides(orientation);
    Bitmap32 out;
    out.setSizeUninitialized(swap ? h : w, swap ? w : h);
    const int ow = out.width(), oh = out.height();
    for (int y = 0; y < oh; ++y) {
        uint32_t* row = out.scanLine(y);
        for (int x = 0; x < ow; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break;
            case 3:
                sx = w - 1 - x;
                sy = h - 1 - y;
                break;
            case 4:
                sy = h - 1 - y;
                break;
            case 5:
                sx = y;
                sy = x;
                break;
            case 6:
                sx = y;
                sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y;
                sy = h - 1 - x;
                break;
            case 8:
                sx = w - 1 - y;
                sy = x;
                break;
            }
            row[x] = in.scanLine(sy)[sx];
        }
    }
    return out;
}

int fromExif(std::span<const uint8_t> exif)
{
    static constexpr uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    // libexif wants the block as a JPEG's APP1 holds it, with its header.
    std::vector<uint8_t> block;
    try {
        if (exif.size() < sizeof kHeader || std::memcmp(exif.data(), kHeader, sizeof kHeader) != 0)
            block.assign(std::begin(kHeader), std::end(kHeader));
        block.insert(block.end(), exif.begin(), exif.end());
    } catch (const std::bad_alloc&) {
        return 1; // called from decoders that promise not to throw
    }
    if (block.size() <= sizeof kHeader)
        return 1;
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
        exif_data_new_from_data(block.data(), unsigned(std::min<size_t>(block.size(), 0xFFFFFF))),
        &exif_data_unref);
    if (!data)
        return 1;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data ||
        entry->size < 2)
        return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

} // namespace Orientation

void flattenOver(Bitmap32& picture, uint32_t background)
{
    flattenOver(picture.bits(), picture.pixelCount(), background);
}

void flattenOver(uint32_t* p, size_t n, uint32_t background)
{
    const uint32_t br = background >> 16 & 0xFF, bg = background >> 8 & 0xFF,
                   bb = background & 0xFF;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = p[i];
        const uint32_t a = c >> 24;
        if (a == 255)
            continue;
        const auto mix = [a](uint32_t fg, uint32_t bgc) {
            return (fg * a + bgc * (255 - a) + 127) / 255;
        };
        p[i] = 0xFF000000u | mix(c >> 16 & 0xFF, br) << 16 | mix(c >> 8 & 0xFF, bg) << 8 |
               mix(c & 0xFF, bb);
    }
}
