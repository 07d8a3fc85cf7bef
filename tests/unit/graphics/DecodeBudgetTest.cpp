// Small files that claim vast pictures, vast chunks or vast working memory:
// each road that decodes a picture refuses them before the memory is spent,
// and says why.
#include "PeakMemory.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "TestTiff.h"
#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/PictureError.h"
#include "graphics/PictureHeader.h"
#include "graphics/PictureLoader.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace {

class ScopedBudget
{
public:
    explicit ScopedBudget(const char* megabytes)
    {
        qputenv("ZINTARA_PICTURE_BUDGET_MB", megabytes);
    }
    ~ScopedBudget() { qunsetenv("ZINTARA_PICTURE_BUDGET_MB"); }
};

QByteArray be32(uint32_t v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray body = QByteArray(type, 4) + data;
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return be32(uint32_t(data.size())) + body + be32(crc);
}

// A PNG of width x height in grey of the given bit depth, every pixel 0,
// with extra chunks before its pixels. Its rows compress to next to nothing.
QByteArray greyPng(uint32_t width, uint32_t height, int bits, const QByteArray& before = {})
{
    QByteArray ihdr = be32(width) + be32(height);
    ihdr += char(bits);
    ihdr += QByteArray(4, '\0'); // grey, deflate, no filter, not interlaced
    const size_t rowBytes = 1 + (size_t(width) * size_t(bits) + 7) / 8;
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray row(qsizetype(rowBytes), '\0');
    QByteArray idat;
    QByteArray out(1 << 16, '\0');
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + before + chunk("IDAT", idat) +
           chunk("IEND", {});
}

} // namespace

// libpng's own crasher set: a chunk that declares 0x3fffffff bytes in a file
// of 57. libpng merely warns that it is past its chunk limit and clears a
// buffer of the declared length; ours refuses the buffer.
TEST(PngChunkLimit, AChunkDeclaringAGigabyteCostsOnlyItsBytes)
{
    TestDir dir;
    const QByteArray ihdr = chunk("IHDR", be32(1) + be32(1) + QByteArray("\x08\0\0\0\0", 5));
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL"}) {
        SCOPED_TRACE(type);
        const QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8) + ihdr + be32(0x3fffffff) +
                                QByteArray(type, 4) + QByteArray(16, '\0');
        ASSERT_EQ(file.size(), 57);
        const QString path = dir.write(QString("huge-%1.png").arg(type), file);
        const std::vector<uint8_t> bytes(file.begin(), file.end());
        const long growth = peakGrowthKb([&] {
            Bitmap32 out;
            bool any = PictureHeader::read(path).has_value();
            any |= PictureCodecs::decode(PictureFormat::Png, bytes, out);
            any |= PictureLoader::loadFullSize(path, out);
            any |= PictureLoader::loadResized(
                path, [](int, int) { return QSize(1, 1); }, 4, out);
            return !any;
        });
        ASSERT_GE(growth, 0) << "every road refused the file";
        EXPECT_LT(growth, 16 * 1024) << "kB of peak for a 57-byte file";
    }

    // The cap keeps real chunks: a picture carrying a megabyte of text and
    // a kilobyte-long text chunk decodes as before.
    for (const int length : {1000, 1 << 20}) {
        SCOPED_TRACE(length);
        const QByteArray text = chunk("tEXt", "Comment" + QByteArray(1, '\0') +
                                                  QByteArray(length, 'x'));
        const QString path = dir.write("text.png", greyPng(3, 2, 8, text));
        Bitmap32 out;
        ASSERT_TRUE(PictureLoader::loadFullSize(path, out));
        EXPECT_EQ(QSize(out.width(), out.height()), QSize(3, 2));
        EXPECT_EQ(out.pixel(2, 1), 0xFF000000u);
    }
}

// A 1-bit PNG is a few hundred bytes per million pixels. The row reader
// shrinking it for the screen holds none of its frame, only rows of it: a
// picture over the budget passes, one whose rows alone would exceed it does
// not. Kept at its size (a centred picture) or resized past the budget, the
// result is a frame like any other and is refused.
TEST(PictureBudgetRoads, EveryRoadHoldsThePictureAndItsResultToTheBudget)
{
    TestDir dir;
    const ScopedBudget budget("16"); // 4 M pixels
    const struct Case
    {
        const char* what;
        uint32_t width, height;
        QSize target; // empty: the picture's own size
        bool loads;
    } cases[] = {
        {"square over the budget, kept at its size", 3000, 3000, {}, false},
        {"square over the budget, shrunk", 3000, 3000, {300, 300}, true},
        {"rows too wide to hold the few a shrink needs", 200000, 200, {1920, 1080}, false},
        {"a million pixels wide, forty rows high", 1000000, 40, {1920, 1080}, false},
        {"within, kept at its size", 2000, 2000, {}, true},
        {"within, shrunk", 2000, 2000, {200, 200}, true},
        {"within, resized past the budget", 2000, 2000, {3000, 3000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.write("bits.png", greyPng(c.width, c.height, 1));
        ASSERT_LT(TestDir::read(path).size(), 64 * 1024);
        PictureError error;
        Bitmap32 out;
        const bool loaded = PictureLoader::loadResized(
            path,
            [&](int w, int h) {
                EXPECT_EQ(QSize(w, h), QSize(int(c.width), int(c.height)));
                return c.target.isEmpty() ? QSize(w, h) : c.target;
            },
            4, out, &error);
        EXPECT_EQ(loaded, c.loads);
        if (c.loads) {
            EXPECT_EQ(QSize(out.width(), out.height()),
                      c.target.isEmpty() ? QSize(int(c.width), int(c.height)) : c.target);
            EXPECT_TRUE(error.reason.isEmpty());
        } else {
            EXPECT_EQ(out.width(), 0);
            EXPECT_TRUE(error.reason.startsWith("Picture refused: ")) << error.reason.toStdString();
        }
        // The whole decode judges the picture alone.
        const bool pictureFits = uint64_t(c.width) * c.height * 4 <= (16u << 20);
        EXPECT_EQ(PictureLoader::loadFullSize(path, out), pictureFits);
    }
}

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/pictures/") + QLatin1String(name);
}

// A JPEG of width x height, a gradient, progressive or not, with every
// colour plane at full resolution (4:4:4).
QByteArray jpeg(int width, int height, bool progressive)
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
    for (int i = 0; i < 3; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < width; ++x)
            row[size_t(x) * 3] = row[size_t(x) * 3 + 1] = uint8_t((x + int(c.next_scanline)) & 0xFF);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

QString stripTiff(const TestDir& dir, const QString& name, uint32_t rowsPerStrip)
{
    const QString path = dir.file(name);
    TestTiff::Layout layout;
    layout.rowsPerStrip = rowsPerStrip;
    // Compressed: libtiff reads an uncompressed strip in small pieces.
    layout.compression = COMPRESSION_LZW;
    layout.alpha = false;
    EXPECT_TRUE(TestTiff::write(path, TestPictures::gradient(1024, 1024), layout));
    return path;
}

} // namespace

// Each kind's library holds memory of its own beside the frame it fills:
// a 1024 x 1024 picture (a 4 MB frame) is refused under a budget its frame
// alone would pass when its decoder's needs do not, and loads under one
// that holds both. The same size of another layout of the kind (a
// baseline JPEG, a TIFF of small strips) needs next to nothing more. The
// row readers hold no frame: a progressive JPEG shrunk as it is read costs
// its coefficients only, a TIFF of one strip its strip and a band of rows
// as tall.
TEST(DecoderWork, EachKindIsChargedForWhatItsLibraryHolds)
{
    TestDir dir;
    const QString progressive = dir.write("progressive.jpg", jpeg(1024, 1024, true));
    const QString baseline = dir.write("baseline.jpg", jpeg(1024, 1024, false));
    const QString oneStrip = stripTiff(dir, "one-strip.tif", 1024);
    const QString strips = stripTiff(dir, "strips.tif", 16);
    const struct Case
    {
        const char* what;
        QString file;
        bool shrunk; // through loadResized to 64 x 64, else loadFullSize
        const char* refusedAt; // MB; null: never refused here
        const char* loadsAt;
    } cases[] = {
        // 4 MB frame + 6 MB of coefficients.
        {"progressive JPEG", progressive, false, "8", "16"},
        {"baseline JPEG", baseline, false, nullptr, "5"},
        {"progressive JPEG shrunk", progressive, true, "4", "8"},
        // 4 MB frame + 12 MB of planes + 32 MB of buffers.
        {"JPEG XL", fixture("budget-1024.jxl"), false, "40", "64"},
        // 4 MB frame + 10 MB of planes and RGBA.
        {"HEIC", fixture("budget-1024.heic"), false, "12", "16"},
        {"AVIF", fixture("budget-1024.avif"), false, "12", "16"},
        // 4 MB frame + libwebp's own 4 MB picture.
        {"lossless WebP", fixture("budget-1024.webp"), false, "6", "16"},
        // 4 MB frame + a 3 MB strip + its compressed bytes.
        {"TIFF of one strip", oneStrip, false, "6", "16"},
        {"TIFF of one strip shrunk", oneStrip, true, "6", "16"},
        {"TIFF of 16-row strips", strips, false, nullptr, "5"},
        {"TIFF of 16-row strips shrunk", strips, true, nullptr, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = [&](Bitmap32& out, PictureError* error = nullptr) {
            return c.shrunk ? PictureLoader::loadResized(
                                  c.file, [](int, int) { return QSize(64, 64); }, 4, out, error)
                            : PictureLoader::loadFullSize(c.file, out, false, error);
        };
        const QSize expected = c.shrunk ? QSize(64, 64) : QSize(1024, 1024);
        if (c.refusedAt) {
            const ScopedBudget budget(c.refusedAt);
            PictureError error;
            Bitmap32 out;
            EXPECT_FALSE(load(out, &error));
            EXPECT_EQ(out.width(), 0);
            EXPECT_TRUE(error.reason.startsWith("Picture refused: 1024 x 1024"))
                << error.reason.toStdString();
        }
        const ScopedBudget budget(c.loadsAt);
        Bitmap32 out;
        ASSERT_TRUE(load(out));
        EXPECT_EQ(QSize(out.width(), out.height()), expected);
    }
}

// What the refusal saves is real: a progressive 4:4:4 JPEG of 4096 x 4096
// wants a 64 MB frame and 96 MB of coefficients; under a 64 MB budget
// neither road takes more than a sliver of it before refusing.
TEST(DecoderWork, ARefusedDecodeSpendsNothingOfWhatItWouldHaveTaken)
{
    TestDir dir;
    const QString file = dir.write("progressive.jpg", jpeg(4096, 4096, true));
    const ScopedBudget budget("64");
    const long growth = peakGrowthKb([&] {
        Bitmap32 out;
        return !PictureLoader::loadFullSize(file, out) &&
               !PictureLoader::loadResized(
                   file, [](int, int) { return QSize(1920, 1080); }, 4, out);
    });
    ASSERT_GE(growth, 0) << "both roads refused the picture";
    EXPECT_LT(growth, 16 * 1024) << "kB of peak";
}

namespace {

// Field `tag` of a little-endian TIFF's first directory set to value (a
// single SHORT or LONG stored in place).
void patchTiffField(QByteArray& bytes, uint16_t tag, uint32_t value)
{
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<uint16_t>(bytes.constData() + at); };
    const qsizetype ifd = qFromLittleEndian<uint32_t>(bytes.constData() + 4);
    for (int i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        if (u16(entry) != tag)
            continue;
        if (u16(entry + 2) == 3)
            qToLittleEndian(uint16_t(value), bytes.data() + entry + 8);
        else
            qToLittleEndian(value, bytes.data() + entry + 8);
        return;
    }
    ADD_FAILURE() << "no field " << tag;
}

uint32_t tiffField(const QByteArray& bytes, uint16_t tag)
{
    const qsizetype ifd = qFromLittleEndian<uint32_t>(bytes.constData() + 4);
    for (int i = 0; i < qFromLittleEndian<uint16_t>(bytes.constData() + ifd); ++i) {
        const char* entry = bytes.constData() + ifd + 2 + 12 * i;
        if (qFromLittleEndian<uint16_t>(entry) == tag)
            return qFromLittleEndian<uint16_t>(entry + 2) == 3
                       ? qFromLittleEndian<uint16_t>(entry + 8)
                       : qFromLittleEndian<uint32_t>(entry + 8);
    }
    return 0;
}

// A 64 x 16 page of Group 3 fax in one strip, stripes of black and white.
QByteArray faxPage(const TestDir& dir)
{
    const QString path = dir.file("fax.tif");
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 64);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<uint8_t> row(8);
    for (uint32_t y = 0; y < 16; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = (i + y) & 1 ? 0xF0 : 0x0F;
        TIFFWriteScanline(t, row.data(), y, 0);
    }
    TIFFClose(t);
    return TestDir::read(path);
}

bool sameRows(const Bitmap32& a, const Bitmap32& b, int rows)
{
    if (a.width() != b.width() || a.height() < rows || b.height() < rows)
        return false;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

// Pictures that libheif's and libtiff's own tools draw: a HEIF whose coded
// picture is larger than its header box says (as a layered AVIF's is) comes
// at its decoded size, and a fax whose lines end early loads, libtiff's
// "Premature EOL" being a warning; a strip that cannot be read at all still
// fails the picture.
TEST(LibraryDrawn, PicturesTheLibrariesDrawAreLoaded)
{
    TestDir dir;
    for (const char* name : {"avif-opaque.avif", "heic-opaque.heic"}) {
        SCOPED_TRACE(name);
        QByteArray bytes = TestDir::read(fixture(name));
        Bitmap32 coded;
        ASSERT_TRUE(PictureLoader::loadFullSize(fixture(name), coded));
        ASSERT_EQ(QSize(coded.width(), coded.height()), QSize(20, 12));
        // Every size box says 8 x 4.
        for (qsizetype at = bytes.indexOf("ispe"); at >= 0; at = bytes.indexOf("ispe", at + 1)) {
            qToBigEndian(uint32_t(8), bytes.data() + at + 8);
            qToBigEndian(uint32_t(4), bytes.data() + at + 12);
        }
        const QString declared = dir.write(QString("declared-%1").arg(name), bytes);
        Bitmap32 out;
        ASSERT_TRUE(PictureLoader::loadFullSize(declared, out));
        EXPECT_TRUE(sameRows(out, coded, coded.height()));
    }

    const QByteArray page = faxPage(dir);
    const uint32_t offset = tiffField(page, TIFFTAG_STRIPOFFSETS);
    const uint32_t count = tiffField(page, TIFFTAG_STRIPBYTECOUNTS);
    ASSERT_GT(count, 0u);
    Bitmap32 whole;
    ASSERT_TRUE(PictureLoader::loadFullSize(dir.write("whole.tif", page), whole));
    const struct
    {
        const char* what;
        uint16_t tag;
        uint32_t value;
        bool loads;
    } cases[] = {
        // Its last lines end before their width: warnings only.
        {"lines cut short", TIFFTAG_STRIPBYTECOUNTS, count * 2 / 3, true},
        {"strip past the end of the file", TIFFTAG_STRIPOFFSETS, offset + 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = page;
        patchTiffField(bytes, c.tag, c.value);
        const QString path = dir.write("fax-patched.tif", bytes);
        for (const bool shrunk : {false, true}) {
            Bitmap32 out;
            const bool loaded =
                shrunk ? PictureLoader::loadResized(
                             path, [](int w, int h) { return QSize(w, h); }, 4, out)
                       : PictureLoader::loadFullSize(path, out);
            EXPECT_EQ(loaded, c.loads) << (shrunk ? "row by row" : "whole");
            if (c.loads) {
                EXPECT_TRUE(sameRows(out, whole, 8)) << "the lines before the cut as they were";
            }
        }
    }
}
