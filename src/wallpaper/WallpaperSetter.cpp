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
#include <exception>
#include <system_error>
#include <thread>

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

// The picture on one monitor of the desktop: tiled from the monitor's
// corner, at origin from it, or centred (a picture sized for the monitor
// then fills it); what falls outside the monitor is cut.
void placeOnMonitor(Bitmap32& desktop, const Bitmap32& picture, QRect monitor, bool tile,
                    QPoint origin)
{
    if (picture.isEmpty())
        return;
    const auto put = [&](QPoint at) {
        const QRect shown = QRect(at, QSize(picture.width(), picture.height())).intersected(monitor);
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            std::copy_n(picture.scanLine(y - at.y()) + (shown.left() - at.x()), shown.width(),
                        desktop.scanLine(y) + shown.left());
    };
    if (tile) {
        for (int y = monitor.top(); y <= monitor.bottom(); y += picture.height())
            for (int x = monitor.left(); x <= monitor.right(); x += picture.width())
                put({x, y});
    } else if (!origin.isNull()) {
        put(monitor.topLeft() + origin);
    } else {
        // Integer halves round towards the top left, as a desktop does.
        put({monitor.left() + (monitor.width() - picture.width()) / 2,
             monitor.top() + (monitor.height() - picture.height()) / 2});
    }
}

void writeBitmap(const Bitmap32& picture, const QString& file)
{
    QString reason;
    if (!BmpWriter::writeFile(picture, file, &reason))
        throw ZintaraError(QStringLiteral("Cannot create file \"%1\". %2").arg(file, reason));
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

QString WallpaperSetter::monitorOutputPath(size_t index) const
{
    return m_context.dataFolder + QStringLiteral("wallpaperZZX-%1.bmp").arg(index + 1);
}

std::unique_ptr<Bitmap32> WallpaperSetter::render(const ImageEntry& entry, QSize screen) const
{
    if (!fileExistsNotDir(entry.FileName))
        throw PictureNotLoadedError(entry.FileName);
    const Settings& o = m_context.options;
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
    return picture;
}

void WallpaperSetter::setWallpaper(const ImageEntry& entry)
{
    setWallpapers({entry});
}

void WallpaperSetter::setWallpapers(const std::vector<ImageEntry>& entries)
{
    if (entries.empty())
        return;
    // The thumbnail worker takes no row and stores no thumbnail meanwhile.
    std::scoped_lock pendingGuard(m_context.thumbnailLock);
    const Settings& o = m_context.options;
    const std::vector<Monitor> monitors =
        m_context.monitors ? m_context.monitors() : std::vector<Monitor>{};
    // A tiled or XY picture sits the same on monitors of any size; only
    // pictures sized for a screen need one of their own per size.
    const bool sizedForScreen = o.pTile == 0 && o.placement != Placement::XY;
    const WallpaperBackend* backend = m_context.desktop.backend();
    const bool monitorSized = backend && backend->needsMonitorSizedPictures();
    const bool perMonitor =
        !monitors.empty() && o.placement != Placement::Span &&
        (monitorSized || (monitors.size() > 1 && (entries.size() > 1 ||
                                                  (sizedForScreen && sizesDiffer(monitors)))));
    if (perMonitor)
        setPerMonitor(entries, monitors);
    else
        setSingle(entries.front());
}

void WallpaperSetter::setSingle(const ImageEntry& entry)
{
    const Settings& o = m_context.options;
    // Span covers the box around every screen, the others the primary one.
    const QSize screen = o.placement == Placement::Span && m_context.desktopSize
                             ? m_context.desktopSize()
                             : m_context.screenSize();
    const std::unique_ptr<Bitmap32> picture = render(entry, screen);
    publish(*picture, desktopRequest(o, outputPath()));
}

void WallpaperSetter::setPerMonitor(const std::vector<ImageEntry>& entries,
                                    const std::vector<Monitor>& monitors)
{
    const Settings& o = m_context.options;
    // One picture per entry and monitor size: monitors of one size showing
    // one entry share it.
    struct Job
    {
        size_t entry;
        QSize size;
        std::unique_ptr<Bitmap32> picture;
        std::exception_ptr error;
    };
    std::vector<Job> jobs;
    std::vector<size_t> jobOf(monitors.size());
    for (size_t i = 0; i < monitors.size(); ++i) {
        const size_t entry = i % entries.size();
        const QSize size = monitors[i].rect.size();
        const auto same = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) {
            return job.entry == entry && job.size == size;
        });
        jobOf[i] = size_t(same - jobs.begin());
        if (same == jobs.end())
            jobs.push_back({entry, size, nullptr, nullptr});
    }
    const auto run = [&](Job& job) {
        try {
            job.picture = render(entries[job.entry], job.size);
        } catch (...) {
            job.error = std::current_exception();
        }
    };
    // Pictures without an effect decode side by side; an effect runs on
    // this thread, as its modules expect.
    {
        std::vector<Job*> onThisThread;
        std::vector<std::jthread> threads;
        bool keptOne = false;
        for (Job& job : jobs) {
            const ImageEntry& e = entries[job.entry];
            const bool hasEffect = !e.EffectPlugin.isEmpty() && !e.EffectProc.isEmpty();
            if (hasEffect || !keptOne) {
                keptOne = keptOne || !hasEffect;
                onThisThread.push_back(&job);
                continue;
            }
            try {
                threads.emplace_back([&run, &job] { run(job); });
            } catch (const std::system_error&) {
                onThisThread.push_back(&job); // no thread to be had: in turn
            }
        }
        for (Job* job : onThisThread)
            run(*job);
    } // every thread joined here
    for (const Job& job : jobs)
        if (job.error)
            std::rethrow_exception(job.error);

    // The whole desktop, each monitor's picture placed in its rectangle as
    // a desktop places one picture on one screen.
    const QRect box = boundingBox(monitors);
    Bitmap32 desktop;
    desktop.setSizeUninitialized(box.width(), box.height());
    desktop.fill(0xff000000);
    for (size_t i = 0; i < monitors.size(); ++i)
        placeOnMonitor(desktop, *jobs[jobOf[i]].picture, monitors[i].rect.translated(-box.topLeft()),
                       o.pTile != 0, o.placement == Placement::XY ? QPoint(o.pX, o.pY) : QPoint());
    jobs.clear();

    WallpaperRequest request = desktopRequest(o, outputPath());
    request.placement = Placement::Span;
    request.originX = request.originY = 0;
    if (m_context.desktop.backend() && m_context.desktop.backend()->perMonitor()) {
        for (size_t i = 0; i < monitors.size(); ++i) {
            const QRect part = monitors[i].rect.translated(-box.topLeft());
            Bitmap32 share;
            share.setSizeUninitialized(part.width(), part.height());
            for (int y = 0; y < part.height(); ++y)
                std::copy_n(desktop.scanLine(part.top() + y) + part.left(), part.width(),
                            share.scanLine(y));
            const QString file = monitorOutputPath(i);
            writeBitmap(share, file);
            request.monitors.push_back({monitors[i], file});
        }
    }
    publish(desktop, std::move(request));
}

void WallpaperSetter::publish(const Bitmap32& picture, WallpaperRequest request)
{
    const Settings& o = m_context.options;
    const QString output = outputPath();
    writeBitmap(picture, output);

    // The record is kept for the user and other programs; the desktop is
    // told from the options, not from the record.
    m_context.desktop.write(desktopValues(o, output));
    // The written pixels go along, so the desktop need not read them back.
    request.pixels =
        QImage(reinterpret_cast<const uchar*>(picture.bits()), picture.width(), picture.height(),
               qsizetype(picture.width()) * 4, QImage::Format_ARGB32);
    m_context.desktop.show(request);
}
