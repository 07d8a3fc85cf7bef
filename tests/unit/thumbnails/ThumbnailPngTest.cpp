#include "thumbnails/ThumbnailPng.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

TEST(ThumbnailPng, ReadersGetThePixelsAndTextsBack)
{
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(128, 96), QSize(57, 128)}) {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 37) & 255, (y * 91) & 255, (x ^ y) & 255));
        QByteArray png = ThumbnailPng::encode(
            picture, {{"Thumb::URI", "file:///a%20b.jpg"}, {"Thumb::MTime", "12"}});
        QBuffer buffer(&png);
        QImageReader reader(&buffer, "png");
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_EQ(back.text("Thumb::URI"), "file:///a%20b.jpg");
        EXPECT_EQ(back.text("Thumb::MTime"), "12");
    }
}

TEST(ThumbnailPng, NothingForAnEmptyPictureOrUnstorableTexts)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(0);
    EXPECT_TRUE(ThumbnailPng::encode(QImage(), {}).isEmpty());
    EXPECT_TRUE(ThumbnailPng::encode(picture, {{"", "x"}}).isEmpty());
    EXPECT_TRUE(ThumbnailPng::encode(picture, {{QByteArray(80, 'k'), "x"}}).isEmpty());
    EXPECT_TRUE(ThumbnailPng::encode(picture, {{"k", QByteArray("a\0b", 3)}}).isEmpty());
    EXPECT_FALSE(ThumbnailPng::encode(picture, {{QByteArray(79, 'k'), ""}}).isEmpty());
}
