#include "graphics/PictureHeader.h"

#include "PictureFiles.h"
#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/PictureLoader.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Case
{
    const char* name;
    QByteArray bytes;
    int width;
    int height;
    int bitDepth; // -1: refused
};

std::vector<Case> cases()
{
    using namespace PictureFiles;
    QByteArray truncated = bmp(40, 30, 24);
    truncated.chop(5);
    QByteArray lastRowUnpadded = bmp(3, 2, 24); // rows of 9 bytes padded to 12
    lastRowUnpadded.chop(3);
    const QByteArray jpeg = jpegColour(64, 48);
    return {
        {"one_bit.bmp", bmp(17, 5, 1), 17, 5, 1},
        {"four_bit.bmp", bmp(9, 4, 4), 9, 4, 4},
        {"eight_bit.bmp", bmp(33, 7, 8), 33, 7, 8},
        {"run_length.bmp", bmp(20, 6, 8, 1), 20, 6, 8},
        {"rgb555.bmp", bmp(10, 3, 16), 10, 3, 15},
        {"fields555.bmp", bmp(10, 3, 16, 3, {0x7C00, 0x03E0, 0x001F}), 10, 3, 15},
        {"fields565.bmp", bmp(10, 3, 16, 3, {0xF800, 0x07E0, 0x001F}), 10, 3, 16},
        {"fields444.bmp", bmp(10, 3, 16, 3, {0x0F00, 0x00F0, 0x000F}), 10, 3, 0},
        {"true24.bmp", bmp(41, 13, 24), 41, 13, 24},
        {"true32.bmp", bmp(8, 8, 32), 8, 8, 32},
        {"last_row_unpadded.bmp", lastRowUnpadded, 3, 2, 24},
        {"pixels_cut_short.bmp", truncated, 0, 0, -1},
        {"colour.jpg", jpeg, 64, 48, 24},
        {"grey.jpeg", jpegGrey(30, 20), 30, 20, 8},
        {"UPPER.JPEG", jpeg, 64, 48, 24},
        {"other.JpE", jpeg, 64, 48, 24},
        {"header_cut.jpg", jpeg.left(60), 0, 0, -1},
        {"text.jpg", "not a picture at all", 0, 0, -1},
        // The content decides, whatever the name says.
        {"jpeg_named.bmp", jpeg, 64, 48, 24},
        {"bitmap_named.jpg", bmp(4, 4, 24), 4, 4, 24},
        {"empty.bmp", "", 0, 0, -1},
        {"jpeg_named.gif", jpeg, 64, 48, 24},
        {"BMP", bmp(4, 4, 24), 4, 4, 24},
        {"text.png", "\x89PNG\r\n\x1a\n but no more", 0, 0, -1},
    };
}

} // namespace

// What the header gives must be what a full decode gives: the same size,
// and a refusal exactly where the decoder fails.
TEST(PictureHeader, AgreesWithAFullDecode)
{
    TestDir dir;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.write(QString::fromLatin1(c.name), c.bytes);
        const auto header = PictureHeader::read(path);
        Bitmap32 decoded;
        const bool decodes = PictureLoader::loadFullSize(path, decoded);
        ASSERT_EQ(header.has_value(), c.bitDepth >= 0);
        EXPECT_EQ(decodes, header.has_value());
        if (!header)
            continue;
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(header->bitDepth, c.bitDepth);
        EXPECT_EQ(decoded.width(), c.width);
        EXPECT_EQ(decoded.height(), c.height);
    }
}

TEST(PictureHeader, FoldersAndPipesAreRefusedWithoutWaiting)
{
    TestDir dir;
    QDir().mkpath(dir.file("folder.jpg"));
    QDir().mkpath(dir.file("folder.bmp"));
    ASSERT_EQ(mkfifo(dir.file("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe.bmp").toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"folder.jpg", "folder.bmp", "pipe.jpg", "pipe.bmp", "missing.jpg"})
        EXPECT_FALSE(PictureHeader::read(dir.file(QString::fromLatin1(name)))) << name;
}
