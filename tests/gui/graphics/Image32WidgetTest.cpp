/*
 * Paints Image32Widget and compares the resulting pixels, so scaling, centring, background and
 * alpha are judged by what appears rather than by internal state. The pictures are generated
 * stripes or a flat fill, which makes each expected colour computable. The loadPicture cases write
 * whole and halved files into a temporary folder, then check the return value together with
 * visibility or the picture on show.
 */
#include "commonui/Image32Widget.h"

#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/JpegEncoder.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Columns alternating red and blue: any smoothing would mix them.
Bitmap32 stripes(int w, int h)
{
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, x % 2 ? 0xFF0000FFu : 0xFFFF0000u);
    return b;
}

QImage shot(Image32Widget& w)
{
    // RGB32 makes every pixel opaque, so the tests can compare with qRgb() values directly.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(Image32Widget, LargePictureShrinksCentredWithNearestPixels)
{
    Image32Widget widget;
    widget.resize(100, 80);
    widget.setBitmap(stripes(400, 100)); // fits as 100 x 25 at y 27
    // The width limits the scale: 100 / 400 = 0.25 against 80 / 100 = 0.8. The 55 rows left over
    // are halved and rounded down to 27.
    EXPECT_EQ(widget.pictureRect(), QRect(0, 27, 100, 25));
    const QImage image = shot(widget);
    EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0)); // background above
    EXPECT_EQ(image.pixel(50, 70), qRgb(0, 0, 0)); // and below
    for (int x = 0; x < 100; ++x) {
        // Row 40 lies inside the picture, which covers rows 27 to 51.
        const QRgb p = image.pixel(x, 40);
        EXPECT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255)) << x << ": " << std::hex << p;
    }
}

TEST(Image32Widget, SmallPictureStaysAtOneToOne)
{
    Image32Widget widget;
    widget.resize(100, 80);
    widget.setBackground(Qt::white);
    widget.setBitmap(stripes(10, 6));
    // Centred without enlarging: (100 - 10) / 2 = 45 and (80 - 6) / 2 = 37. The picture covers
    // columns 45 to 54, so 44 and 55 below are the first background pixels on either side.
    EXPECT_EQ(widget.pictureRect(), QRect(45, 37, 10, 6));
    const QImage image = shot(widget);
    EXPECT_EQ(image.pixel(45, 37), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(46, 37), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(44, 37), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(55, 37), qRgb(255, 255, 255));
}

TEST(Image32Widget, AlphaIsIgnored)
{
    Image32Widget widget;
    widget.resize(4, 4);
    Bitmap32 b(4, 4);
    // The alpha byte is 0, so a widget that blended would show its background instead of this
    // colour.
    b.fill(0x00336699u); // as many 32-bit bitmap files store it
    widget.setBitmap(b);
    EXPECT_EQ(shot(widget).pixel(1, 1), qRgb(0x33, 0x66, 0x99));
}

TEST(Image32WidgetLoadPicture, ShowsAHiddenControlOnlyOnSuccess)
{
    TestDir dir;
    const QByteArray jpeg = JpegEncoder::encode(stripes(40, 20), 90);
    const QString good = dir.write("good.jpg", jpeg);
    const QString bad = dir.write("bad.jpg", jpeg.left(jpeg.size() / 2));

    Image32Widget failed;
    failed.hide();
    EXPECT_FALSE(failed.loadPicture(bad, {10, 10}, true, true));
    EXPECT_TRUE(failed.isHidden());

    Image32Widget kept;
    kept.hide();
    // With false as the third argument, even a successful load leaves the control hidden.
    EXPECT_TRUE(kept.loadPicture(good, {10, 10}, false, true));
    EXPECT_TRUE(kept.isHidden());

    Image32Widget shown;
    shown.hide();
    EXPECT_TRUE(shown.loadPicture(good, {10, 10}, true, true));
    EXPECT_FALSE(shown.isHidden());
    EXPECT_EQ(shown.bitmap().width(), 10); // 40 / 10 = 4: decoded at a quarter
}

// A damaged bitmap file is no failure for the caller, and the control keeps
// showing the picture it had.
TEST(Image32WidgetLoadPicture, DamagedBitmapKeepsThePreviousPicture)
{
    TestDir dir;
    const QString path = dir.file("x.bmp");
    ASSERT_TRUE(BmpWriter::writeFile(stripes(50, 50), path));
    const QByteArray whole = TestDir::read(path);
    const QString damaged = dir.write("damaged.bmp", whole.left(whole.size() / 2));

    Image32Widget widget;
    widget.resize(60, 60);
    widget.setBitmap(stripes(8, 8));
    const QImage before = shot(widget);
    EXPECT_TRUE(widget.loadPicture(damaged, {60, 60}, true, true));
    // Width 8 is the earlier picture; the damaged file was made from one 50 wide.
    EXPECT_EQ(widget.bitmap().width(), 8);
    EXPECT_EQ(shot(widget), before);
}
