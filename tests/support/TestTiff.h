/*
 * Writes a Bitmap32 as an 8-bit RGB or RGBA TIFF through libtiff, either a scanline at a time into
 * strips or a square tile at a time. Both ways share one lambda that turns a packed pixel into
 * sample bytes. A failed write ends the loops, but the file is still closed before false is
 * returned.
 */
#pragma once

#include "graphics/Bitmap32.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <tiffio.h>
#include <vector>

// Writes pictures as TIFF with a chosen layout, for the tests of readers that
// take a TIFF a strip or a row of tiles at a time.
namespace TestTiff {

struct Layout
{
    uint32_t rowsPerStrip = 0; // 0: tiled
    // Unused for strips; TIFF asks for a multiple of 16.
    uint32_t tileSide = 16;
    uint16_t compression = COMPRESSION_NONE;
    bool alpha = true; // RGBA with unassociated alpha, else RGB
};

inline bool write(const QString& path, const Bitmap32& picture, const Layout& layout)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    const uint32_t w = uint32_t(picture.width()), h = uint32_t(picture.height());
    const uint16_t samples = layout.alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    if (layout.alpha) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // Pixels are packed as 0xAARRGGBB, so 0x80FF4020 becomes FF 40 20 80, or FF 40 20 without
    // alpha.
    const auto sample = [&](uint32_t x, uint32_t y, uint8_t* out) {
        const uint32_t p = picture.pixel(int(x), int(y));
        out[0] = uint8_t(p >> 16);
        out[1] = uint8_t(p >> 8);
        out[2] = uint8_t(p);
        if (layout.alpha)
            out[3] = uint8_t(p >> 24);
    };
    bool ok = true;
    if (layout.rowsPerStrip) {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
        std::vector<uint8_t> row(size_t(w) * samples);
        for (uint32_t y = 0; y < h && ok; ++y) {
            for (uint32_t x = 0; x < w; ++x)
                sample(x, y, &row[size_t(x) * samples]);
            ok = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
        }
    } else {
        const uint32_t t = layout.tileSide;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, t);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, t);
        std::vector<uint8_t> tile(size_t(t) * t * samples);
        for (uint32_t ty = 0; ty < h && ok; ty += t)
            for (uint32_t tx = 0; tx < w && ok; tx += t) {
                // Cleared for each tile, so that the part beyond the picture's edge holds zeros
                // and not the previous tile's pixels: at width 20 and side 16, the second tile has
                // 4 columns of picture and 12 of padding.
                std::fill(tile.begin(), tile.end(), uint8_t(0));
                for (uint32_t y = ty; y < std::min(h, ty + t); ++y)
                    for (uint32_t x = tx; x < std::min(w, tx + t); ++x)
                        sample(x, y, &tile[(size_t(y - ty) * t + (x - tx)) * samples]);
                ok = TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
            }
    }
    TIFFClose(tiff);
    return ok;
}

} // namespace TestTiff
