#include "wallpaper/WallpaperSetter.h"

#include "common/FileOperations.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "imagelist/rows/TImageEntry.h"
#include "platform/DesktopLayer.h"
#include "settings/TKApplicationOption.h"
#include "wallpaper/KProcedure.h"


QSize WallpaperSetter::targetSize(const TKApplicationOption& options, QSize picture, QSize screen,
                                  std::recursive_mutex& imageLock)
{
    if (options.pPos == 2)
        return screen;
    if (options.pAutoSize) {
        const ImageFit fit = KProcedure::FitImage(imageLock, picture.width(), picture.height(),
                                                  screen.width(), screen.height());
        return {fit.width, fit.height};
    }
    return picture;
}

void WallpaperSetter::SetWallpaper(const TImageEntry& entry)
{
    // The thumbnail worker takes no row and stores no thumbnail meanwhile.
    std::scoped_lock pendingGuard(m_context.thumbnailLock);
    if (!FileExistsNotDir(entry.FileName))
        throw PictureNotLoadedError(entry.FileName);
    const QSize screen = m_context.screenSize();
    const TKApplicationOption& o = m_context.options;
    // Sizes come from the file itself: the list's record may be older than
    // a replaced file.
    const auto sizeFor = [&](int width, int height) {
        return targetSize(o, QSize(width, height), screen, m_context.imageLock);
    };
    std::unique_ptr<Bitmap32> picture;
    if (entry.EffectPlugin.isEmpty() || entry.EffectProc.isEmpty()) {
        // Without an effect nothing needs the full-size picture whole: it is
        // resampled as it is decoded, and only the result is held.
        picture = KProcedure::LoadPictureResizedLocked(m_context.imageLock, entry.FileName, sizeFor,
                                                       o.stretchFilter);
        if (!picture)
            throw PictureNotLoadedError(entry.FileName);
    } else {
        // The picture keeps its full resolution; only when it will end at
        // half its size or less does the decoder skip smoothing the colour
        // planes, which the shrink would undo anyway.
        const auto forShrinking = [&](int width, int height) {
            return PictureLoader::shrinksToHalf(width, height, sizeFor(width, height));
        };
        picture = KProcedure::LoadPictureLocked(m_context.imageLock, entry.FileName, forShrinking);
        if (!picture)
            throw PictureNotLoadedError(entry.FileName);
        const QSize pictureSize(picture->width(), picture->height());
        ApplyEffectToBitmap(*picture, m_context.registry(), entry.EffectPlugin, entry.EffectProc,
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
    const QString output = outputPath();
    QString reason;
    if (!BmpWriter::writeFile(*picture, output, &reason))
        throw ZintaraError(QStringLiteral("Cannot create file \"%1\". %2").arg(output, reason));

    DesktopValues values;
    values.Wallpaper = output;
    values.TileWallpaper = QString::number(o.pTile);
    values.WallpaperStyle = o.pPos == 2 ? QStringLiteral("2") : QStringLiteral("0");
    values.WallpaperOriginX = o.pPos == 3 ? QString::number(o.pX) : QStringLiteral("0");
    values.WallpaperOriginY = o.pPos == 3 ? QString::number(o.pY) : QStringLiteral("0");
    m_context.desktop.write(values);
    // The written pixels go along, so the desktop need not read them back.
    const QImage pixels(reinterpret_cast<const uchar*>(picture->bits()), picture->width(),
                        picture->height(), qsizetype(picture->width()) * 4, QImage::Format_ARGB32);
    m_context.desktop.reload(pixels);
}
