#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What a picture file's headers say, read without decoding it, far quicker
// than a decode. width and height are as the picture is shown, after its
// orientation. A bitmap the full reader would refuse is refused here too,
// one whose pixels are cut short included; other kinds are judged by their
// headers alone, so one cut short after them still passes.
struct PictureHeader
{
    int width = 0;
    int height = 0;
    // Bits per pixel as stored: a bitmap's 1, 4, 8, 15, 16, 24 or 32 (0 for
    // a bit-field layout of no standard form); 8 grey or palette, 24 colour,
    // 32 with alpha, 48/64 with 16-bit channels for the other kinds.
    uint8_t bitDepth = 0;
    // As EXIF counts it: 1 as stored, 2-8 mirrored and/or turned.
    int orientation = 1;

    // The kind is told by the file's first bytes (PictureFormats), and its
    // header read as PictureKinds describes it.
    static std::optional<PictureHeader> read(const QString& path);
};
