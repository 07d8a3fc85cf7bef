#pragma once

#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"

#include <QByteArray>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

// Picture files for the adding tests, written byte by byte.
namespace PictureFiles {

inline void put16(QByteArray& b, uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
inline void put32(QByteArray& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A bottom-up bitmap with a 40-byte info header: a grey palette up to 8
// bits, the three masks after the header for compression 3, run-length rows
// for compression 1 (8 bits), plain rows otherwise.
inline QByteArray bmp(int width, int height, int bitCount, uint32_t compression = 0,
                      std::vector<uint32_t> masks = {})
{
    QByteArray pixels;
    if (compression == 1) {
        for (int y = 0; y < height; ++y) {
            pixels.append(char(width));
            pixels.append(char(y & 0xFF));
            pixels.append(char(0));
            pixels.append(char(0));
        }
        pixels.append(char(0));
        pixels.append(char(1));
    } else {
        const int stride = (width * bitCount + 31) / 32 * 4;
        for (int i = 0; i < stride * height; ++i)
            pixels.append(char(i * 7));
    }
    QByteArray table;
    for (uint32_t m : masks)
        put32(table, m);
    if (bitCount <= 8) {
        for (int i = 0; i < (1 << bitCount); ++i)
            put32(table, uint32_t(i * 255 / ((1 << bitCount) - 1)) * 0x010101u);
    }
    const uint32_t offset = 14 + 40 + uint32_t(table.size());
    QByteArray b("BM");
    put32(b, offset + uint32_t(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height));
    put16(b, 1);
    put16(b, uint32_t(bitCount));
    put32(b, compression);
    put32(b, uint32_t(pixels.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    return b + table + pixels;
}

inline QByteArray jpegColour(int width, int height)
{
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 90);
    return JpegEncoder::encode(picture, 90);
}

// A one-component (grey) JPEG.
inline QByteArray jpegGrey(int width, int height)
{
    struct Error
    {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    } error{};
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<Error*>(c->err)->jump, 1);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row(size_t(width), 128);
    QByteArray result;
    jpeg_create_compress(&cinfo);
    if (!setjmp(error.jump)) {
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
        result = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    }
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return result;
}

} // namespace PictureFiles
