// Forged JPEG files must end quickly as damaged, not keep the decoder busy.
#include "graphics/Bitmap32.h"
#include "graphics/JpegDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace {

// A progressive JPEG of a grey gradient written with the given scans; an
// empty script gives the encoder's usual progression (about ten scans).
std::vector<uint8_t> progressive(int width, int height, const std::vector<jpeg_scan_info>& scans)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr error{};
    c.err = jpeg_std_error(&error);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    if (!scans.empty()) {
        c.scan_info = scans.data();
        c.num_scans = int(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < width; ++x)
            row[size_t(x) * 3] = row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] =
                uint8_t((x + int(c.next_scanline)) & 0xFF);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

bool decodes(const std::vector<uint8_t>& bytes)
{
    JpegDecoder decoder;
    Bitmap32 out;
    return decoder.openMemory(bytes.data(), bytes.size()) && decoder.decode(out) && out.width() > 0;
}

} // namespace

TEST(HostileJpeg, AProgressiveFileWithTooManyScansCountsAsDamaged)
{
    EXPECT_TRUE(decodes(progressive(64, 48, {}))) << "an ordinary progressive file";

    // Every AC coefficient of every component in a scan of its own: a valid
    // file of 190 scans, far more than any encoder writes.
    std::vector<jpeg_scan_info> many;
    many.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component)
        for (int k = 1; k < 64; ++k)
            many.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
    EXPECT_FALSE(decodes(progressive(64, 48, many)));
}
