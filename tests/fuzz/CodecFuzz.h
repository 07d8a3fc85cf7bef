#pragma once

// What every codec's libFuzzer target checks: the headers and, for pictures
// small enough to decode quickly, the decode. A decode that succeeds must
// give the size the headers promised (the shown size, after orientation),
// but for a HEIF, whose coded picture counts when its header box says
// otherwise; one that fails must leave its target as it was.
#include "graphics/Bitmap32.h"
#include "graphics/PictureFormat.h"
#include "graphics/codecs/PictureCodecs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline int fuzzCodec(PictureFormat format, const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<PictureHeader> info = PictureCodecs::readInfo(format, bytes);
    if (!info)
        return 0;
    if (info->width <= 0 || info->height <= 0 || info->orientation < 1 || info->orientation > 8)
        __builtin_trap();
    if (int64_t(info->width) * info->height > 4 * 1024 * 1024)
        return 0;
    Bitmap32 bitmap(1, 1);
    bitmap.setPixel(0, 0, 0x12345678u);
    if (PictureCodecs::decode(format, bytes, bitmap)) {
        if (format != PictureFormat::Heif &&
            (bitmap.width() != info->width || bitmap.height() != info->height))
            __builtin_trap();
    } else if (bitmap.width() != 1 || bitmap.height() != 1 || bitmap.pixel(0, 0) != 0x12345678u) {
        __builtin_trap();
    }
    return 0;
}
