#include "wallpaper/WallpaperSetter.h"

#include "common/FileOperations.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/ImageFit.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "graphics/codecs/PictureCodecs.h"
#include "imagelist/rows/ImageEntry.h"
#include "platform/DesktopLayer.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

// The scale that makes the picture cover the screen, both sides at least
// the screen's.
QSize coveringSize(QSize picture, QSize screen)
{
    if (picture.isEmpty())
        return screen;
    const double scale = std::max(double(screen.width()) / picture.width(),
                                  double(screen.height()) / picture.height());
    return {std::max(screen.width(), int(std::lround(picture.width() * scale))),
            std::max(screen.height(), int(std::lround(picture.height() * scale)))};
}

// The middle of a picture at least as large as the screen, cut to it; the
// overflow is shared equally, the odd pixel going to the right and bottom.
void cropToScreen(std::unique_ptr<Bitmap32>& picture, QSize screen)
{
    const int w = std::min(screen.width(), picture->width());
    const int h = std::min(screen.height(), picture->height());
    if (w == picture->width() && h == picture->height())
        return;
    const int left = (picture->width() - w) / 2;
    const int top = (picture->height() - h) / 2;
    auto cropped = std::make_unique<Bitmap32>();
    cropped->setSizeUninitialized(w, h);
    for (int y = 0; y < h; ++y)
        std::copy_n(picture->scanLine(top + y) + left, w, cropped->scanLine(y));
    picture = std::move(cropped);
}

} // namespace

QSize WallpaperSetter::targetSize(const Settings& options, QSize picture, QSize screen)
{
    if (options.placement == Placement::Stretch)
        return screen;
    if (options.placement == Placement::Fill || options.placement == Placement::Span)
        return coveringSize(picture, screen);
    if (options.placement == Placement::Fit) {
        // Up as well as down, unlike auto fit.
        if (picture.isEmpty())
            return picture;
        const double scale = std::min(double(screen.width()) / picture.width(),
                                      double(screen.height()) / picture.height());
        return {std::clamp(int(std::lround(picture.width() * scale)), 1, screen.width()),
                std::clamp(int(std::lround(picture.height() * scale)), 1, screen.height())};
    }
    if (options.pAutoSize) {
        const ImageFit fit =
            ImageFit::compute(picture.width(), picture.height(), screen.width(), screen.height());
        return {fit.width, fit.height};
    }
    return picture;
}

DesktopValues WallpaperSetter::desktopValues(const Settings& o, const QString& file)
{
    DesktopValues values;
    values.Wallpaper = file;
    values.TileWallpaper = QString::number(o.pTile);
    values.WallpaperStyle =
        o.placement == Placement::Stretch ? QStringLiteral("2") : QStringLiteral("0");
    values.WallpaperOriginX =
        o.placement == Placement::XY ? QString::number(o.pX) : QStringLiteral("0");
    values.WallpaperOriginY =
        o.placement == Placement::XY ? QString::number(o.pY) : QStringLiteral("0");
    return values;
}

WallpaperRequest WallpaperSetter::desktopRequest(const Settings& o, const QString& file)
{
    WallpaperRequest request;
    request.file = file;
    if (o.placement == Placement::XY) {
        request.originX = o.pX;
        request.originY = o.pY;
    }
    if (o.pTile != 0)
        request.placement = Placement::Tile;
    else if (o.placement == Placement::Stretch)
        request.placement = Placement::Stretch;
    else if (o.placement == Placement::Span)
        request.placement = Placement::Span;
    else if (request.originX != 0 || request.originY != 0)
        request.placement = Placement::XY;
    else // Center, and Fill and Fit, which setWallpaper composed at their final size
        request.placement = Placement::Center;
    return request;
}

void WallpaperSetter::setWallpaper(const ImageEntry& entry)
{
    // The thumbnail worker takes no row and stores no thumbnail meanwhile.
    std::scoped_lock pendingGuard(m_context.thumbnailLock);
    if (!fileExistsNotDir(entry.FileName))
        throw PictureNotLoadedError(entry.FileName);
    const Settings& o = m_context.options;
    // Span covers the box around every screen, the others the primary one.
    const QSize screen = o.placement == Placement::Span && m_context.desktopSize
                             ? m_context.desktopSize()
                             : m_context.screenSize();
    // Sizes come from the file itself: the list's record may be older than
    // a replaced file.
    const auto sizeFor = [&](int width, int height) {
        return targetSize(o, QSize(width, height), screen);
    };
    auto picture = std::make_unique<Bitmap32>();
    if (entry.EffectPlugin.isEmpty() || entry.EffectProc.isEmpty()) {
        // Without an effect nothing needs the full-size picture whole: it is
        // resampled as it is decoded, and only the result is held.
        if (!PictureLoader::loadResized(entry.FileName, sizeFor, o.stretchFilter, *picture))
            throw PictureNotLoadedError(entry.FileName);
    } else {
        // The picture keeps its full resolution; only when it will end at
        // half its size or less does the decoder skip smoothing the colour
        // planes, which the shrink would undo anyway.
        const auto forShrinking = [&](int width, int height) {
            return PictureLoader::shrinksToHalf(width, height, sizeFor(width, height));
        };
        if (!PictureLoader::loadFullSize(entry.FileName, *picture, forShrinking))
            throw PictureNotLoadedError(entry.FileName);
        // Transparent parts show the black around a picture on the desktop,
        // as without an effect.
        flattenOver(*picture, 0x000000);
        const QSize pictureSize(picture->width(), picture->height());
        applyEffect(*picture, m_context.registry(), entry.EffectPlugin, entry.EffectProc,
                    entry.EffectParams, entry.Width, entry.Height);
        const QSize target = sizeFor(pictureSize.width(), pictureSize.height());
        // The picture is written as it is when no resize is needed; a resize
        // makes the one other frame, and the full-size one goes first.
        if (target != QSize(picture->width(), picture->height())) {
            auto resized = std::make_unique<Bitmap32>(
                Resampler::resized(*picture, target.width(), target.height(), o.stretchFilter));
            picture = std::move(resized);
        }
    }
    if (o.placement == Placement::Fill || o.placement == Placement::Span)
        cropToScreen(picture, screen);
    const QString output = outputPath();
    QString reason;
    if (!BmpWriter::writeFile(*picture, output, &reason))
        throw ZintaraError(QStringLiteral("Cannot create file \"%1\". %2").arg(output, reason));

    // The record is kept for the user and other programs; the desktop is
    // told from the options, not from the record.
    m_context.desktop.write(desktopValues(o, output));
    WallpaperRequest request = desktopRequest(o, output);
    // The written pixels go along, so the desktop need not read them back.
    request.pixels =
        QImage(reinterpret_cast<const uchar*>(picture->bits()), picture->width(), picture->height(),
               qsizetype(picture->width()) * 4, QImage::Format_ARGB32);
    m_context.desktop.show(request);
}
