// Small files that claim vast pictures, vast chunks or vast working memory:
// each road that decodes a picture refuses them before the memory is spent,
// and says why.
#include "PeakMemory.h"
#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/PictureHeader.h"
#include "graphics/PictureLoader.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>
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
        PictureBudget::clearRefusal();
        Bitmap32 out;
        const bool loaded = PictureLoader::loadResized(
            path,
            [&](int w, int h) {
                EXPECT_EQ(QSize(w, h), QSize(int(c.width), int(c.height)));
                return c.target.isEmpty() ? QSize(w, h) : c.target;
            },
            4, out);
        EXPECT_EQ(loaded, c.loads);
        if (c.loads) {
            EXPECT_EQ(QSize(out.width(), out.height()),
                      c.target.isEmpty() ? QSize(int(c.width), int(c.height)) : c.target);
            EXPECT_TRUE(PictureBudget::lastRefusal().isEmpty());
        } else {
            EXPECT_EQ(out.width(), 0);
            EXPECT_TRUE(PictureBudget::lastRefusal().startsWith("Picture refused: "))
                << PictureBudget::lastRefusal().toStdString();
        }
        // The whole decode judges the picture alone.
        const bool pictureFits = uint64_t(c.width) * c.height * 4 <= (16u << 20);
        EXPECT_EQ(PictureLoader::loadFullSize(path, out), pictureFits);
    }
}
