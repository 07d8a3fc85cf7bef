// Forged picture files must end quickly as damaged or refused, not keep the
// decoder busy or take the machine's memory.
#include "BmpBytes.h"
#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/PictureLoader.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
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

// A run-length BMP of about a kilobyte claiming side x side pixels: a
// palette, then "end of bitmap".
QByteArray runLengthBomb(int side)
{
    BmpBytes b;
    b.infoHeader(side, side, 8, 1 /* RLE8 */, 256);
    for (int i = 0; i < 256; ++i)
        b.u32(uint32_t(i * 0x010101));
    const qsizetype pixels = b.bytes.size();
    b.u16(0x0100); // escape 0, 1: end of bitmap
    b.bytes.resize(1080, '\0');
    // File size and pixel offset.
    const auto patch = [&b](int at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            b.bytes[at + i] = char(value >> (8 * i));
    };
    patch(2, uint32_t(b.bytes.size()));
    patch(10, uint32_t(pixels));
    return b.bytes;
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value) : m_name(name)
    {
        qputenv(name, value);
    }
    ~ScopedVariable() { qunsetenv(m_name); }

private:
    const char* m_name;
};

} // namespace

TEST(HostileFiles, ARunLengthBombBeyondTheBudgetIsRefusedBeforeAnythingIsAllocated)
{
    TestDir dir;
    // A machine whose quarter of memory is 256 MB, as a small one has.
    const ScopedVariable budget("ZINTARA_PICTURE_BUDGET_MB", "256");
    const QString within = dir.write("within.bmp", runLengthBomb(2048)); // 16 MB frame
    const QString bomb = dir.write("bomb.bmp", runLengthBomb(16384));    // 1 GB frame
    ASSERT_EQ(QFile(bomb).size(), 1080);

    Bitmap32 out;
    ASSERT_TRUE(PictureLoader::loadFullSize(within, out)) << "the same file at a size that fits";
    EXPECT_EQ(out.width(), 2048);
    out.clear();

    const long before = peakResidentKb();
    EXPECT_FALSE(PictureLoader::loadFullSize(bomb, out));
    // The host service's loader passes a failed non-JPEG file over in
    // silence; the picture stays empty.
    PictureLoader::loadImageToBitmap32(out, bomb, 120, 90, true);
    EXPECT_EQ(out.width(), 0);
    // Not one frame's worth of the refused picture was ever touched.
    EXPECT_LT(peakResidentKb() - before, 64 * 1024);
}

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
