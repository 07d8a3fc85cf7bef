#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

// Size and bit depth of a picture file, read from its headers only, far
// quicker than decoding it. The kind is told by the file's first bytes
// (PictureFormats). The size is the shown one, after the picture's
// orientation. A bitmap the full reader would refuse is refused here too,
// one whose pixels are cut short included; other kinds are judged by their
// headers alone, so one cut short after them still passes.
class PictureHeader
{
public:
    int width = 0;
    int height = 0;
    // Bits per pixel as stored: a bitmap's 1, 4, 8, 15, 16, 24 or 32 (0 for
    // a bit-field layout of no standard form); 8 grey or palette, 24 colour,
    // 32 with alpha, 48/64 with 16-bit channels for the other kinds.
    uint8_t bitDepth = 0;

    // The file header, the largest info header a bitmap may have and the
    // masks that may follow a plain one: all a bitmap's header read needs.
    static constexpr size_t kBitmapHeadBytes = 14 + 1024 + 16;

    static std::optional<PictureHeader> read(const QString& path);

    // A bitmap from the first bytes of its file (up to kBitmapHeadBytes)
    // and the file's size.
    static std::optional<PictureHeader> fromBitmapHead(const uint8_t* head, size_t headSize,
                                                       uint64_t fileSize);

    // The bit depth of a bitmap from its header's bit count and masks.
    static uint8_t bitmapDepth(int bitCount, uint32_t redMask, uint32_t greenMask,
                               uint32_t blueMask);
    // A grey JPEG decodes to 8 bits, anything else to 24-bit colour.
    static uint8_t jpegDepth(int components) { return components == 1 ? 8 : 24; }
};
