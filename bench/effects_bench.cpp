// Effects through the plug-in path, against plain in-process loops over the
// same pixels, and the effect host against the same module loaded in this
// process, measured side by side in this run (best of several rounds).
// Needs the sample modules in plugin/ and zintara-effects beside this program.
//
//   effects_bench [rounds] [thumbnails]
//
// With "thumbnails" only the thumbnail lines are measured (for profiling).

#include "BenchSupport.h"
#include "effects/EffectExecutor.h"
#include "effects/PluginModule.h"
#include "effects/PluginRegistry.h"
#include "effects/host/EffectModule.h"
#include "effects/host/KprocHostServices.h"
#include "effects/host/ModuleRun.h"
#include "effects/params/EffectParamList.h"
#include "graphics/Bitmap32.h"
#include "graphics/BmpWriter.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <kproc.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the smallest time, since other load on the machine can only lengthen a round. The work
// runs once per round, so it must be repeatable; with no rounds the result would be 1e30, which
// main rules out by passing at least 1.
double best(int rounds, const std::function<void()>& work)
{
    double fastest = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest;
}

// Red grows with x, green with y, and blue is noise from a generator with a fixed seed, so every
// run measures the same pixels. The integer division keeps a ramp below 255: at width 1920 the
// last column gives 1919 * 255 / 1920 = 254, which cannot spill into the next channel.
Bitmap32 picture(int width, int height)
{
    Bitmap32 b(width, height);
    uint32_t seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            b.setPixel(x, y,
                       0xFF000000u | ((x * 255 / width) << 16) | ((y * 255 / height) << 8) |
                           (seed >> 24));
        }
    return b;
}

// The floor: what any effect must at least do, one read and one write per pixel.
void grayscaleInProcess(const Bitmap32& from, Bitmap32& to)
{
    // The size is set before bits() is taken, so that d points at storage of the new size.
    to.setSize(from.width(), from.height());
    const uint32_t* s = from.bits();
    uint32_t* d = to.bits();
    // The picture is walked as one run of pixels, which relies on rows lying back to back without
    // padding.
    const size_t n = size_t(from.width()) * from.height();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = s[i];
        // The weights add up to 1000 and the 500 rounds to nearest, so white gives 255500 / 1000 =
        // 255 and y needs no mask before it is shifted into place. Pure red gives 76745 / 1000 =
        // 76.
        const uint32_t y =
            (299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF) + 500) / 1000;
        d[i] = (p & 0xFF000000u) | y << 16 | y << 8 | y;
    }
}

// A ratio equal to the limit still passes. The result feeds the exit code, unlike that of inform,
// which only prints.
bool report(const char* what, double ratio, double limit)
{
    const bool ok = ratio <= limit;
    std::printf("%-64s %8.2f  (limit %.2f) %s\n", what, ratio, limit, ok ? "ok" : "OVER");
    return ok;
}

void inform(const char* what, double ratio)
{
    std::printf("%-64s %8.2f\n", what, ratio);
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number counts as 0 and is raised to one round. "thumbnails" is therefore
    // recognised only as the second argument, after a round count.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool onlyThumbnails = argc > 2 && std::strcmp(argv[2], "thumbnails") == 0;
    KprocHostServices host;
    InitClass(host.host());
    PluginRegistry registry(GetKProcVersion());
    // The folder comes from the running program's own path, so the benchmark can be started from
    // any directory.
    registry.loadFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                            QStringLiteral("/plugin/"),
                        QStringLiteral(".zfp"));
    // Later code stores the result of findByName("color") in the prepared runs without testing it,
    // so a missing module has to end the program here.
    if (!registry.findByName(QStringLiteral("color")) ||
        !registry.findByName(QStringLiteral("blur"))) {
        std::fprintf(stderr, "sample modules not found beside the program: build them first\n");
        return 2;
    }

    const Bitmap32 wallpaper = picture(1920, 1080);
    const Bitmap32 thumbnail = picture(120, 90);
    Bitmap32 out;
    // The bitmap is copied on every call because the source parameter is const. Whatever that copy
    // costs is part of the measured time, on top of what the plain loop does.
    const auto run = [&](const Bitmap32& from, const char* plugin, const char* proc,
                         const char* values) {
        Bitmap32 source = from;
        runEffect(source, out, &registry, QString::fromLatin1(plugin), QString::fromLatin1(proc),
                  QString::fromLatin1(values), from.width(), from.height());
    };

    // These stay zero when only thumbnails are measured, so each ratio that uses them has to be
    // guarded by the same flag.
    double floorWall = 0, grayWall = 0, blurSmall = 0, blurLarge = 0;
    if (!onlyThumbnails) {
        floorWall = best(rounds, [&] { grayscaleInProcess(wallpaper, out); });
        grayWall = best(rounds, [&] { run(wallpaper, "color", "Grayscale", ""); });
        blurSmall = best(rounds, [&] { run(wallpaper, "blur", "Gaussian blur", "Radius=2;"); });
        blurLarge = best(rounds, [&] { run(wallpaper, "blur", "Gaussian blur", "Radius=60;"); });
    }
    // 200 thumbnails of 120 x 90 are 2,160,000 pixels, close to the 2,073,600 of the wallpaper, so
    // the thumbnail ratio differs from the wallpaper one mainly by the cost of 200 separate calls.
    // Keep this a multiple of 10: the grouped loops send full groups, and 205 would process 210.
    constexpr int thumbs = 200;
    const double floorThumbs = best(rounds, [&] {
        for (int i = 0; i < thumbs; ++i)
            grayscaleInProcess(thumbnail, out);
    });
    const double grayThumbs = best(rounds, [&] {
        for (int i = 0; i < thumbs; ++i)
            run(thumbnail, "color", "Grayscale", "");
    });

    // The same module loaded here: what running effects cost before they
    // moved into a process of their own.
    const QString folder =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/plugin/");
    EffectModule color(GetKProcVersion());
    color.load(folder + QStringLiteral("color.zfp"));
    const QString separator = EffectParamList::systemDecimalSeparatorText();
    // The target gets its size here, before the module runs, since callers may pass an empty
    // bitmap.
    const auto runHere = [&](Bitmap32& from, Bitmap32& to, const char* proc) {
        to.setSize(from.width(), from.height());
        runModuleProc(color, from, to, QString::fromLatin1(proc), QString(), separator,
                      from.width(), from.height());
    };

    // One wallpaper change with an effect: a 4000 x 3000 photograph decoded,
    // the effect, the shrink to the screen, the bitmap written.
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    const QString written = dir.filePath(QStringLiteral("wallpaper.bmp"));
    {
        // The inner scope closes the file, and so flushes it, before the first change reads it
        // back. Encoding also stays outside the timed part.
        QFile file(jpeg);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(JpegEncoder::encode(bench::photoLike(4000, 3000), 90)) <= 0) {
            std::fprintf(stderr, "cannot write the test photograph\n");
            return 2;
        }
    }
    // Both variants share decoding, shrinking and writing and differ only in the effect step, so
    // their ratio shows what the host adds to a whole wallpaper change.
    const auto change = [&](bool inHost) {
        Bitmap32 photo;
        PictureLoader::loadFullSize(jpeg, photo);
        Bitmap32 result;
        if (inHost)
            runEffect(photo, result, &registry, QStringLiteral("color"),
                      QStringLiteral("Grayscale"), QString(), photo.width(), photo.height());
        else
            runHere(photo, result, "Grayscale");
        // After the swap, result holds the decoded photograph, 48 million bytes at 4 per pixel,
        // and is cleared before the shrink needs memory. The 1440 x 1080 target keeps the 4:3
        // shape of the photograph.
        photo.swap(result);
        result.clear();
        const Bitmap32 screen = Resampler::resized(photo, 1440, 1080, 4);
        BmpWriter::writeFile(screen, written);
    };
    bench::Best changeHere, changeHost;
    bench::Best thumbsHere, thumbsHost, thumbsScreens, paintHere, paintHost;
    // The step the list's painting takes for a row: the cached thumbnail
    // (RGB32) with the row's effect, as an image again.
    const QImage cached = thumbnail.opaqueImageView().convertToFormat(QImage::Format_RGB32);
    const auto paintStepHere = [&] {
        Bitmap32 from = Bitmap32::fromImage(cached);
        Bitmap32 to;
        runHere(from, to, "Grayscale");
        QImage result(to.width(), to.height(), QImage::Format_ARGB32);
        // Copied row by row because a QImage decides its own bytes per line; only the 480 bytes of
        // pixels in a 120-pixel row are taken over.
        for (int y = 0; y < to.height(); ++y)
            std::memcpy(result.scanLine(y), to.scanLine(y), size_t(to.width()) * 4);
        result.convertTo(QImage::Format_RGB32);
        return result;
    };
    std::vector<EffectedImage> screenImages(10);
    Bitmap32 small = thumbnail;
    // What the list's painting does: the rows of one paint go to the host
    // together, a screen of them at a time.
    constexpr int screen = 10;
    // The prepared runs keep pointers into this vector, so it must not grow or shrink while they
    // are in use. All ten read the same source, but each needs a target of its own.
    std::vector<Bitmap32> screenTargets(screen);
    std::vector<PluginModule::ProcRun> screenRuns(screen);
    for (int i = 0; i < screen; ++i) {
        PluginModule::ProcRun& r = screenRuns[size_t(i)];
        r.plugin = registry.findByName(QStringLiteral("color"));
        r.procName = QStringLiteral("Grayscale");
        r.decimalSeparator = separator;
        r.source = &small;
        r.target = &screenTargets[size_t(i)];
        r.imageWidth = 120;
        r.imageHeight = 90;
    }
    // The variants take turns within each round, so a slow spell of the machine tends to touch
    // both sides of a ratio.
    for (int i = 0; i < rounds; ++i) {
        paintHere.add(bench::seconds([&] {
            for (int t = 0; t < thumbs; ++t)
                if (paintStepHere().isNull())
                    std::abort();
        }));
        paintHost.add(bench::seconds([&] {
            for (int t = 0; t < thumbs; t += int(screenImages.size())) {
                // Every entry is filled in again before each of the 20 requests, inside the
                // timing, so that each request starts from the cached thumbnail whatever the last
                // one left in the vector.
                for (EffectedImage& image : screenImages) {
                    image.picture = cached;
                    image.effect = {QStringLiteral("color"), QStringLiteral("Grayscale"), {}};
                    image.width = 120;
                    image.height = 90;
                }
                applyEffects(screenImages, &registry);
                // Failures come back in the entries, and are rethrown so that a failed request
                // cannot pass for a fast one.
                for (const EffectedImage& image : screenImages)
                    if (image.error)
                        std::rethrow_exception(image.error);
            }
        }));
        if (!onlyThumbnails) {
            changeHere.add(bench::seconds([&] { change(false); }));
            changeHost.add(bench::seconds([&] { change(true); }));
        }
        thumbsHere.add(bench::seconds([&] {
            for (int t = 0; t < thumbs; ++t)
                runHere(small, out, "Grayscale");
        }));
        // One call per thumbnail, 200 in all against 20 for the grouped runs below; comparing the
        // two shows what grouping saves.
        thumbsHost.add(bench::seconds([&] {
            for (int t = 0; t < thumbs; ++t)
                runEffect(small, out, &registry, QStringLiteral("color"),
                          QStringLiteral("Grayscale"), QString(), 120, 90);
        }));
        thumbsScreens.add(bench::seconds([&] {
            for (int t = 0; t < thumbs; t += screen) {
                PluginModule::runProcs(screenRuns);
                for (const PluginModule::ProcRun& r : screenRuns)
                    if (r.error)
                        std::rethrow_exception(r.error);
            }
        }));
    }
    // Undoes the InitClass call at the start, after the last effect has run and while host still
    // exists.
    InitClass(nullptr);

    std::printf("Ratios of times, best of %d rounds (lower is better)\n", rounds);
    bool ok = true;
    if (!onlyThumbnails) {
        // The &= does not short-circuit, so the later lines are still measured against their
        // limits and printed after one has failed.
        ok &= report("grayscale 1920x1080 via module / in-process loop", grayWall / floorWall, 3.0);
        ok &= report("gaussian blur radius 2 / in-process grayscale", blurSmall / floorWall, 40.0);
        // A blur whose time grew with its radius would come out near 60 / 2 = 30 here; the limit
        // of 1.5 demands a cost almost independent of the radius.
        ok &= report("gaussian blur radius 60 / radius 2", blurLarge / blurSmall, 1.5);
    }
    ok &= report("200 thumbnails grayscale via module / in-process", grayThumbs / floorThumbs, 6.0);
    if (!onlyThumbnails)
        ok &= report("wallpaper change with effect, host / in-process module",
                     changeHost.value / changeHere.value, 1.1);
    ok &= report("200 thumbnails painted with effect, host, 10 to a request / in-process",
                 paintHost.value / paintHere.value, 1.3);
    inform("the module's part of it alone, host, 10 to a request / in-process",
           thumbsScreens.value / thumbsHere.value);
    inform("200 thumbnails with effect, host, one by one / in-process module",
           thumbsHost.value / thumbsHere.value);
    if (!onlyThumbnails)
        std::printf("(one wallpaper change in-process %.1f ms)\n", changeHere.value * 1e3);
    std::printf("(200 thumbnails in-process %.2f ms, painted with effect in-process %.2f ms)\n",
                thumbsHere.value * 1e3, paintHere.value * 1e3);
    // 1 means a limit was exceeded, while 2 above means the measurement could not be set up.
    return ok ? 0 : 1;
}
