#include "graphics/PictureLoader.h"

#include "graphics/Bitmap32.h"
#include "graphics/BmpReader.h"
#include "graphics/FreedMemory.h"
#include "graphics/ImageFit.h"
#include "graphics/JpegDecoder.h"
#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"
#include "graphics/Resampler.h"
#include "graphics/StreamedResampler.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <new>
#include <optional>

namespace {

// Around each public load: once the outermost one has ended and its
// buffers are freed, a large picture's freed memory goes back to the
// system, once however the loads call each other.
class LoadScope
{
public:
    LoadScope() { ++t_depth; }
    ~LoadScope()
    {
        if (--t_depth > 0)
            return;
        const QSize largest = t_largest;
        t_largest = QSize();
        FreedMemory::afterLoad(uint64_t(std::max(largest.width(), 0)),
                               uint64_t(std::max(largest.height(), 0)));
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    // The picture's full size, as its header gives it.
    static void picture(int width, int height)
    {
        if (int64_t(width) * height > int64_t(t_largest.width()) * t_largest.height())
            t_largest = QSize(width, height);
    }
    static void picture(const Bitmap32& loaded) { picture(loaded.width(), loaded.height()); }

private:
    static thread_local int t_depth;
    static thread_local QSize t_largest;
};

thread_local int LoadScope::t_depth = 0;
thread_local QSize LoadScope::t_largest;

// The sides of the smallest JPEG scale (3 eighth to 0 full) whose decode
// still covers needed x needed (stored sides).
int coveringJpegScale(int width, int height, int neededWidth, int neededHeight)
{
    for (int scale = 3; scale > 0; --scale) {
        const int d = 1 << scale;
        if ((width + d - 1) / d >= neededWidth && (height + d - 1) / d >= neededHeight)
            return scale;
    }
    return 0;
}

// The filter a shown picture is shrunk with: linear, widened by the shrink,
// so that every source pixel counts, without the ringing of Lanczos.
constexpr int kShownFilter = 2;

// A JPEG decoded as stored, turned to how it is shown.
bool decodeTurned(JpegDecoder& decoder, Bitmap32& out, PictureError* error)
{
    if (decoder.orientation() == 1)
        return decoder.decode(out, error);
    // The picture as stored and as shown are held at once.
    if (!PictureBudget::allowsDecode(uint64_t(decoder.scaledWidth()),
                                     uint64_t(decoder.scaledHeight()), decoder.workBytes(), 2,
                                     error))
        return false;
    Bitmap32 stored;
    if (!decoder.decode(stored, error))
        return false;
    try {
        Bitmap32 shown = Orientation::applied(stored, decoder.orientation());
        out.swap(shown);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

QSize shownSize(const JpegDecoder& decoder)
{
    return Orientation::swapsSides(decoder.orientation())
               ? QSize(decoder.height(), decoder.width())
               : QSize(decoder.width(), decoder.height());
}

bool loadWithLibrary(PictureFormat format, const QString& fileName, Bitmap32& out,
                     PictureError* error)
{
    const std::optional<PictureCodecs::FileBytes> bytes = PictureCodecs::readFile(fileName);
    return bytes && PictureCodecs::decode(format, *bytes, out, error);
}

// Rows resampled as they are read: the picture is never held whole.
bool streamed(int width, int height, const std::function<QSize(int, int)>& sizeFor,
              int stretchFilter, Bitmap32& out,
              const std::function<bool(uint32_t* const* rows, int count)>& read,
              PictureError* error)
{
    const QSize target = sizeFor(width, height);
    // The result is a frame like any other, however the placement keeps
    // the picture's size.
    if (!PictureBudget::allows(uint64_t(std::max(target.width(), 0)),
                               uint64_t(std::max(target.height(), 0)), error))
        return false;
    Bitmap32 result;
    try {
        result.setSizeUninitialized(target.width(), target.height());
    } catch (const std::bad_alloc&) {
        return false;
    }
    StreamedResampler::Options options;
    options.error = error;
    if (!StreamedResampler::stretch(width, height, read, result, stretchFilter, options))
        return false;
    out.swap(result);
    return true;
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

bool PictureLoader::loadJpeg(const QString& fileName, Bitmap32& out, int scale, bool smoothChroma,
                             PictureError* error)
{
    const LoadScope scope;
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    LoadScope::picture(decoder.width(), decoder.height());
    decoder.setScale(scale);
    decoder.setSmoothChroma(smoothChroma);
    return decodeTurned(decoder, out, error);
}

bool PictureLoader::loadFullSize(const QString& fileName, Bitmap32& out, bool forShrinking,
                                 PictureError* error)
{
    return loadFullSizeAs(PictureFormats::ofFile(fileName), fileName, out, forShrinking, error);
}

// The file's kind known already: it is read once, by its own reader.
bool PictureLoader::loadFullSizeAs(PictureFormat format, const QString& fileName, Bitmap32& out,
                                   bool forShrinking, PictureError* error)
{
    const LoadScope scope;
    bool loaded = false;
    switch (format) {
    case PictureFormat::Jpeg:
        loaded = loadJpeg(fileName, out, 0, !forShrinking, error);
        break;
    case PictureFormat::Bitmap:
        loaded = BmpReader::readFile(fileName, out, error);
        break;
    case PictureFormat::Icon:
        loaded = loadWithQt(fileName, out);
        break;
    default:
        loaded = loadWithLibrary(format, fileName, out, error);
        break;
    }
    if (loaded)
        LoadScope::picture(out);
    return loaded;
}

bool PictureLoader::loadFullSize(const QString& fileName, Bitmap32& out,
                                 const std::function<bool(int width, int height)>& forShrinking,
                                 PictureError* error)
{
    const LoadScope scope;
    if (const PictureFormat format = PictureFormats::ofFile(fileName);
        format != PictureFormat::Jpeg)
        return loadFullSizeAs(format, fileName, out, false, error);
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    LoadScope::picture(decoder.width(), decoder.height());
    const QSize shown = shownSize(decoder);
    decoder.setSmoothChroma(!(forShrinking && forShrinking(shown.width(), shown.height())));
    return decodeTurned(decoder, out, error);
}

bool PictureLoader::loadImageToBitmap32(Bitmap32& out, const QString& fileName, int wantedWidth,
                                        int wantedHeight, bool reducedScale,
                                        PictureError* error)
{
    const LoadScope scope;
    // A JPEG's failure is told; any other file's is not. A file that is no
    // picture at all counts as a JPEG when its name says it is one.
    const PictureFormat format = PictureFormats::ofFile(fileName);
    const bool namedJpeg = PictureFormats::extensions(PictureFormat::Jpeg)
                               .contains(QFileInfo(fileName).suffix().toLower());
    if (format != PictureFormat::Jpeg && !(format == PictureFormat::None && namedJpeg)) {
        loadFullSizeAs(format, fileName, out, false, error);
        return true;
    }
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    LoadScope::picture(decoder.width(), decoder.height());
    const QSize shown = shownSize(decoder);
    if (reducedScale)
        decoder.setScale(chooseJpegScale(shown.width(), shown.height(), wantedWidth, wantedHeight));
    return decodeTurned(decoder, out, error);
}

bool PictureLoader::shrinksToHalf(int width, int height, QSize target)
{
    return width > 0 && height > 0 && target.width() * 2 <= width && target.height() * 2 <= height;
}

bool PictureLoader::loadResized(const QString& fileName,
                                const std::function<QSize(int width, int height)>& sizeFor,
                                int stretchFilter, Bitmap32& out, PictureError* error)
{
    const LoadScope scope;
    const auto wholeThenResized = [&](Bitmap32& picture) {
        // Transparent parts show the black around a picture on the desktop.
        flattenOver(picture, 0x000000);
        const QSize target = sizeFor(picture.width(), picture.height());
        if (target != QSize(picture.width(), picture.height())) {
            if (!PictureBudget::allows(uint64_t(std::max(target.width(), 0)),
                                       uint64_t(std::max(target.height(), 0)), error))
                return false;
            picture = Resampler::resized(picture, target.width(), target.height(), stretchFilter);
        }
        out.swap(picture);
        return true;
    };
    // A row reader's rows laid over black as they come; nullopt when the
    // reader cannot take the file (interlaced, turned), which goes whole.
    const auto streamedRows = [&](auto& reader) -> std::optional<bool> {
        if (!reader.open(error))
            return std::nullopt;
        LoadScope::picture(reader.width(), reader.height());
        const size_t width = size_t(reader.width());
        return streamed(reader.width(), reader.height(), sizeFor, stretchFilter, out,
                        [&reader, width](uint32_t* const* rows, int count) {
                            if (!reader.readRows(rows, count))
                                return false;
                            for (int i = 0; i < count; ++i)
                                flattenOver(rows[i], width, 0x000000);
                            return true;
                        },
                        error);
    };
    const PictureFormat format = PictureFormats::ofFile(fileName);
    if (format == PictureFormat::Png) {
        PngRowReader png(fileName);
        if (const std::optional<bool> done = streamedRows(png))
            return *done;
    }
    if (format == PictureFormat::Tiff) {
        TiffRowReader tiff(fileName);
        if (const std::optional<bool> done = streamedRows(tiff))
            return *done;
    }
    if (format != PictureFormat::Jpeg) {
        Bitmap32 picture;
        return loadFullSizeAs(format, fileName, picture, false, error) && wholeThenResized(picture);
    }
    JpegDecoder decoder;
    if (!decoder.openFile(fileName))
        return false;
    LoadScope::picture(decoder.width(), decoder.height());
    if (decoder.orientation() != 1) {
        // Turning needs the whole picture: rows do not arrive in shown order.
        Bitmap32 picture;
        const QSize shown = shownSize(decoder);
        decoder.setSmoothChroma(
            !shrinksToHalf(shown.width(), shown.height(), sizeFor(shown.width(), shown.height())));
        return decodeTurned(decoder, picture, error) && wholeThenResized(picture);
    }
    const int width = decoder.width();
    const int height = decoder.height();
    decoder.setSmoothChroma(!shrinksToHalf(width, height, sizeFor(width, height)));
    if (!decoder.start(error))
        return false;
    return streamed(
        width, height, sizeFor, stretchFilter, out,
        [&decoder](uint32_t* const* rows, int count) { return decoder.readRows(rows, count); },
        error);
}

bool PictureLoader::loadAtSize(const QString& fileName, QSize box, uint32_t background,
                               Bitmap32& out, PictureError* error)
{
    const LoadScope scope;
    const auto fitted = [&](int width, int height) {
        const ImageFit fit = ImageFit::compute(width, height, box.width(), box.height());
        return QSize(fit.width, fit.height);
    };
    const auto shrinks = [&](int width, int height) {
        return fitted(width, height) != QSize(width, height);
    };
    const auto wholeThenFitted = [&](Bitmap32& picture) {
        LoadScope::picture(picture);
        flattenOver(picture, background);
        const QSize target = fitted(picture.width(), picture.height());
        if (target != QSize(picture.width(), picture.height()))
            picture = Resampler::resized(picture, target.width(), target.height(), kShownFilter);
        out.swap(picture);
        return true;
    };
    const auto streamedRows = [&](auto& reader) -> std::optional<bool> {
        if (!reader.open(error))
            return std::nullopt;
        LoadScope::picture(reader.width(), reader.height());
        // A picture no larger than the box is small enough to go whole.
        if (!shrinks(reader.width(), reader.height()))
            return std::nullopt;
        const size_t width = size_t(reader.width());
        return streamed(reader.width(), reader.height(), fitted, kShownFilter, out,
                        [&reader, width, background](uint32_t* const* rows, int count) {
                            if (!reader.readRows(rows, count))
                                return false;
                            for (int i = 0; i < count; ++i)
                                flattenOver(rows[i], width, background);
                            return true;
                        },
                        error);
    };
    const PictureFormat format = PictureFormats::ofFile(fileName);
    if (format == PictureFormat::Png) {
        PngRowReader png(fileName);
        if (const std::optional<bool> done = streamedRows(png))
            return *done;
    } else if (format == PictureFormat::Tiff) {
        TiffRowReader tiff(fileName);
        if (const std::optional<bool> done = streamedRows(tiff))
            return *done;
    } else if (format == PictureFormat::WebP) {
        const std::optional<PictureCodecs::FileBytes> bytes = PictureCodecs::readFile(fileName);
        const std::optional<PictureInfo> info =
            bytes ? WebpCodec::readInfo(*bytes) : std::nullopt;
        if (!info)
            return false;
        LoadScope::picture(info->width, info->height);
        const QSize target = fitted(info->width, info->height);
        Bitmap32 picture;
        if (!WebpCodec::decodeScaled(*bytes, target.width(), target.height(), picture,
                                     error))
            return false;
        // An animation comes whole, and is fitted as any other picture.
        return wholeThenFitted(picture);
    } else if (format == PictureFormat::Jpeg) {
        JpegDecoder decoder;
        if (!decoder.openFile(fileName))
            return false;
        LoadScope::picture(decoder.width(), decoder.height());
        const QSize shown = shownSize(decoder);
        const QSize target = fitted(shown.width(), shown.height());
        const QSize needed = Orientation::swapsSides(decoder.orientation()) ? target.transposed()
                                                                              : target;
        decoder.setScale(
            coveringJpegScale(decoder.width(), decoder.height(), needed.width(), needed.height()));
        // Shrunk to half or less afterwards, the smoothed colour planes
        // would not show.
        decoder.setSmoothChroma(decoder.scaledWidth() < 2 * needed.width() ||
                                decoder.scaledHeight() < 2 * needed.height());
        if (decoder.orientation() != 1) {
            Bitmap32 picture;
            return decodeTurned(decoder, picture, error) && wholeThenFitted(picture);
        }
        if (!decoder.start(error))
            return false;
        return streamed(
            decoder.scaledWidth(), decoder.scaledHeight(), [&](int, int) { return target; },
            kShownFilter, out,
            [&decoder](uint32_t* const* rows, int count) { return decoder.readRows(rows, count); },
        error);
    }
    Bitmap32 picture;
    return loadFullSizeAs(format, fileName, picture, false, error) && wholeThenFitted(picture);
}
