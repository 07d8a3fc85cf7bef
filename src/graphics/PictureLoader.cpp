#include "graphics/PictureLoader.h"

#include "graphics/Bitmap32.h"
#include "graphics/BmpReader.h"
#include "graphics/JpegDecoder.h"
#include "graphics/RegularFile.h"
#include "graphics/Resampler.h"
#include "graphics/StreamedResampler.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <new>

namespace {

// From the last dot after the last separator, dot included; lower case.
QString extensionOf(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot).toLower();
}

bool loadWithQt(const QString& fileName, Bitmap32& out)
{
    QFile file;
    if (!RegularFile::open(fileName).handTo(file))
        return false;
    const QImage image = QImageReader(&file, "ICO").read();
    if (image.isNull())
        return false;
    Bitmap32 loaded = Bitmap32::fromImage(image);
    out.swap(loaded);
    return true;
}

} // namespace

bool PictureLoader::isJpegFileName(const QString& fileName)
{
    const QString ext = extensionOf(fileName);
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") ||
           ext == QLatin1String(".jpe");
}

int PictureLoader::chooseJpegScale(int w, int h, int wantedWidth, int wantedHeight)
{
    // A wanted side below 1 is a caller's slip; treat it as 1 rather than divide by it.
    const int W = std::max(wantedWidth, 1);
    const int H = std::max(wantedHeight, 1);
    int r = 1;
    if (w > W && h <= H)
        r = w / W;
    else if (h > H && w <= W)
        r = h / H;
    else if (w > W && h > H)
        r = std::max(w / W, h / H);
    return std::min(r / 2, 3);
}

bool PictureLoader::loadJpeg(const QString& fileName, Bitmap32& out, int scale, bool smoothChroma)
{
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    decoder.setScale(scale);
    decoder.setSmoothChroma(smoothChroma);
    return decoder.decode(out);
}

bool PictureLoader::loadFullSize(const QString& fileName, Bitmap32& out, bool forShrinking)
{
    if (isJpegFileName(fileName))
        return loadJpeg(fileName, out, 0, !forShrinking);
    const QString ext = extensionOf(fileName);
    if (ext == QLatin1String(".bmp"))
        return BmpReader::readFile(fileName, out);
    if (ext == QLatin1String(".ico"))
        return loadWithQt(fileName, out);
    return false;
}

bool PictureLoader::loadFullSize(const QString& fileName, Bitmap32& out,
                                 const std::function<bool(int width, int height)>& forShrinking)
{
    if (!isJpegFileName(fileName))
        return loadFullSize(fileName, out, false);
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    decoder.setSmoothChroma(!(forShrinking && forShrinking(decoder.width(), decoder.height())));
    return decoder.decode(out);
}

bool PictureLoader::loadImageToBitmap32(Bitmap32& out, const QString& fileName, int wantedWidth,
                                        int wantedHeight, bool reducedScale)
{
    if (!isJpegFileName(fileName)) {
        loadFullSize(fileName, out);
        return true;
    }
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    if (reducedScale)
        decoder.setScale(
            chooseJpegScale(decoder.width(), decoder.height(), wantedWidth, wantedHeight));
    return decoder.decode(out);
}

bool PictureLoader::shrinksToHalf(int width, int height, QSize target)
{
    return width > 0 && height > 0 && target.width() * 2 <= width && target.height() * 2 <= height;
}

bool PictureLoader::loadResized(const QString& fileName,
                                const std::function<QSize(int width, int height)>& sizeFor,
                                int stretchFilter, Bitmap32& out)
{
    if (!isJpegFileName(fileName)) {
        Bitmap32 picture;
        if (!loadFullSize(fileName, picture, false))
            return false;
        const QSize target = sizeFor(picture.width(), picture.height());
        if (target != QSize(picture.width(), picture.height()))
            picture = Resampler::resized(picture, target.width(), target.height(), stretchFilter);
        out.swap(picture);
        return true;
    }
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    const int width = decoder.width();
    const int height = decoder.height();
    const QSize target = sizeFor(width, height);
    decoder.setSmoothChroma(!shrinksToHalf(width, height, target));
    if (!decoder.start())
        return false;
    Bitmap32 result;
    try {
        result.setSizeUninitialized(target.width(), target.height());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto read = [&decoder](uint32_t* const* rows, int count) {
        return decoder.readRows(rows, count);
    };
    if (!StreamedResampler::stretch(width, height, read, result, stretchFilter))
        return false;
    out.swap(result);
    return true;
}
