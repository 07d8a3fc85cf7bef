#include "graphics/BmpWriter.h"

#include "TestFiles.h"
#include "TestPictures.h"
#include "graphics/Bitmap32.h"
#include "graphics/codecs/BmpReader.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

uint32_t le32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

} // namespace

TEST(BmpWriter, WritesUncompressed32BitBottomUp)
{
    TestDir dir;
    const Bitmap32 picture = TestPictures::gradient(7, 3);
    const QString path = dir.file("wallpaperZZX.bmp");
    ASSERT_TRUE(BmpWriter::writeFile(picture, path));
    const QByteArray file = TestDir::read(path);

    ASSERT_EQ(file.size(), 54 + 7 * 3 * 4);
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(file, 2), uint32_t(file.size()));
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(int32_t(le32(file, 22)), 3); // positive height: bottom-up
    EXPECT_EQ(uint8_t(file[28]), 32);
    EXPECT_EQ(le32(file, 30), 0u);
    EXPECT_EQ(le32(file, 54), picture.pixel(0, 2)); // first stored row is the bottom one

    // Read back by our reader and, independently, by Qt's.
    Bitmap32 ours;
    ASSERT_TRUE(BmpReader::readFile(path, ours));
    EXPECT_EQ(TestPictures::maxDifference(picture, ours), 0);
    const QImage qt(path);
    ASSERT_EQ(qt.size(), QSize(7, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(qt.pixel(x, y) & 0xFFFFFF, picture.pixel(x, y) & 0xFFFFFF);
}

TEST(BmpWriter, FailureLeavesTheOldFile)
{
    TestDir dir;
    EXPECT_FALSE(BmpWriter::writeFile(Bitmap32(), dir.file("empty.bmp")));
    EXPECT_FALSE(QFile::exists(dir.file("empty.bmp")));
    EXPECT_FALSE(
        BmpWriter::writeFile(TestPictures::gradient(2, 2), dir.file("no/such/folder/x.bmp")));

    const QString path = dir.write("old.bmp", "previous");
    EXPECT_FALSE(BmpWriter::writeFile(Bitmap32(), path));
    EXPECT_EQ(TestDir::read(path), QByteArray("previous"));
}
