// Thumbnails against the tools people compare with and against the decodes
// they cannot avoid. Every figure is a ratio of times measured side by side
// in this run, best of several rounds.
//
//   thumbnails_bench [rounds]

#include "BenchSupport.h"
#include "common/ErrorSink.h"
#include "graphics/Bitmap32.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/JpegEncoder.h"
#include "imagelist/rows/ImageTree.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/FileThumbnailer.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnails/ThumbnailController.h"
#include "thumbnails/ThumbnailWorker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

using namespace bench;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bare decode the extractor cannot avoid: libjpeg-turbo at an eighth.
void eighthDecode(const QString& file)
{
    JpegDecoder decoder;
    Bitmap32 out;
    if (decoder.openFile(file)) {
        decoder.setScale(3);
        decoder.setSmoothChroma(false);
        decoder.decode(out);
    }
}

// A list whose first `visible` rows are on screen, served by the real
// controller and its threads (threads: 0 for one per core); the main
// thread only runs its event loop.
struct Screen
{
    ImageTree tree;
    PendingThumbnails pending;
    std::vector<ImageNode*> rows;
    int visible = 0;
    std::unique_ptr<ThumbnailController> controller;

    Screen(const QString& cachePath, const QString& sharedRoot, const QStringList& files,
           int visibleRows, int threads = 0)
        : visible(visibleRows)
    {
        tree.addListener(&pending);
        std::optional<FreedesktopThumbnails> shared;
        if (!sharedRoot.isEmpty())
            shared.emplace(sharedRoot);
        static ErrorLog errors;
        controller = std::make_unique<ThumbnailController>(
            ThumbnailController::Parts{tree, pending, cachePath, shared, nullptr, errors, nullptr,
                                       threads});
        controller->recreateThumbnail();
        for (const QString& file : files) {
            ImageEntry entry;
            entry.FileName = file;
            rows.push_back(tree.appendRow(nullptr, entry));
            pending.append(rows.back());
        }
        // What the list's paint tells the queue: the rows on screen.
        std::unordered_set<uint64_t> shown;
        for (int i = 0; i < visible; ++i)
            shown.insert(rows[size_t(i)]->id());
        pending.setShown(std::move(shown));
    }

    bool done() const
    {
        for (int i = 0; i < visible; ++i)
            if (rows[size_t(i)]->entry().ImageId == -1)
                return false;
        return true;
    }

    // Seconds until every visible row has its thumbnail. With longestStall,
    // a 1 ms timer measures the longest time the event loop went unserved.
    double run(double* longestStall = nullptr)
    {
        QElapsedTimer clock;
        QEventLoop loop;
        QObject::connect(controller.get(), &ThumbnailController::thumbnailStored, &loop, [&] {
            if (done())
                loop.quit();
        });
        double last = 0, stall = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e9;
            stall = std::max(stall, now - last);
            last = now;
        });
        clock.start();
        controller->startThumbnailer();
        if (longestStall)
            tick.start();
        loop.exec();
        const double total = double(clock.nsecsElapsed()) / 1e9;
        controller->terminateThumbnailer();
        if (longestStall)
            *longestStall = stall;
        return total;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString base = dir.path();
    const QString photo = base + "/photo4000.jpg";
    const QString big = base + "/photo6000.jpg";
    if (!writeFile(photo, JpegEncoder::encode(photoLike(4000, 3000), 90)) ||
        !writeFile(big, JpegEncoder::encode(photoLike(6000, 4000), 90))) {
        std::fprintf(stderr, "cannot write the test pictures\n");
        return 1;
    }
    std::printf("%d rounds, best of each\n", rounds);
    std::printf("%-34s %-30s %7s   %s\n", "measure", "ratio", "value", "goal");

    const std::string djpeg = findTool("djpeg");
    const std::string vipsthumbnail = findTool("vipsthumbnail");
    const std::string photoPath = photo.toStdString();

    // One thumbnail of a 4000 x 3000 JPEG: the extractor alone, and with the
    // shared cache written as it is in the program.
    const FileThumbnailer bare(std::nullopt);
    const QString sharedRoot = base + "/thumbnails";
    const FileThumbnailer sharing{FreedesktopThumbnails(sharedRoot)};
    Best ours, oursShared, floor, viaDjpeg, viaVips;
    for (int r = 0; r < rounds; ++r) {
        QImage thumbnail;
        ours.add(seconds([&] { bare.makeThumbnail(photo, thumbnail); }));
        QDir(sharedRoot).removeRecursively();
        oursShared.add(seconds([&] { sharing.makeThumbnail(photo, thumbnail); }));
        floor.add(seconds([&] { eighthDecode(photo); }));
        if (!djpeg.empty())
            viaDjpeg.add(toolSeconds({djpeg, "-scale", "1/8", "-outfile", "/dev/null", photoPath}));
        if (!vipsthumbnail.empty())
            viaVips.add(toolSeconds({vipsthumbnail, "-s", "120x90", "-o",
                                     base.toStdString() + "/%s_vips.v", photoPath}));
    }
    const char* one = "one thumbnail 4000x3000 q90";
    report(one, "ours / bare 1/8 decode", ours.value / floor.value, "", true);
    report(one, "ours+shared cache / bare decode", oursShared.value / floor.value, "", true);
    if (viaDjpeg.valid()) {
        report(one, "ours / djpeg -scale 1/8", ours.value / viaDjpeg.value, "<= 1.05",
               ours.value <= 1.05 * viaDjpeg.value);
        report(one, "ours+shared / djpeg -scale 1/8", oursShared.value / viaDjpeg.value, "<= 1.05",
               oursShared.value <= 1.05 * viaDjpeg.value);
    } else {
        missing(one, "ours / djpeg -scale 1/8", "djpeg not installed");
    }
    if (viaVips.valid())
        report(one, "ours+shared / vipsthumbnail", oursShared.value / viaVips.value, "< 1",
               oursShared.value < viaVips.value);
    else
        missing(one, "ours / vipsthumbnail -s 120x90", "vipsthumbnail not installed");

    // The first screen of a list of 6000 x 4000 JPEGs: 8 rows on screen
    // out of 40, everything cold, then the shared cache warm (a new run:
    // "thumbs.tdb" starts empty).
    QStringList files;
    const QByteArray bigBytes = [&] {
        QFile f(big);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (int i = 0; i < 40; ++i) {
        files << QString("%1/list/p%2.jpg").arg(base).arg(i);
        QDir().mkpath(base + "/list");
        writeFile(files.back(), bigBytes);
    }
    Best cold, warm, eight;
    for (int r = 0; r < rounds; ++r) {
        const QString root = base + "/screen-thumbnails";
        QDir(root).removeRecursively();
        {
            Screen screen(base + "/cold.tdb", root, files, 8);
            cold.add(screen.run());
        }
        {
            Screen screen(base + "/warm.tdb", root, files, 8);
            warm.add(screen.run());
        }
        eight.add(seconds([&] {
            for (int i = 0; i < 8; ++i)
                eighthDecode(files[i]);
        }));
    }
    const char* first = "first screen, 8 of 6000x4000";
    report(first, "cold / 8 bare 1/8 decodes", cold.value / eight.value, "<= 1.10",
           cold.value <= 1.1 * eight.value);
    report(first, "warm shared cache / cold", warm.value / cold.value, "<= 0.10",
           warm.value <= 0.1 * cold.value);

    // 500 thumbnails, all on screen: how long the window can go unanswered.
    QStringList many;
    const QByteArray mid = JpegEncoder::encode(photoLike(1600, 1200), 90);
    QDir().mkpath(base + "/many");
    for (int i = 0; i < 500; ++i) {
        many << QString("%1/many/p%2.jpg").arg(base).arg(i);
        writeFile(many.back(), mid);
    }
    // One thread, two, and one per core (each run with a store and a
    // shared cache of its own, so that none starts warm); the stall is
    // the window's with every core at work.
    const int cores = ThumbnailWorker::threadsForThisMachine();
    std::vector<int> counts = {1, 2, cores};
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    std::vector<Best> pool(counts.size());
    double stall = 0;
    double total = 0;
    Best viaVipsMany;
    for (int r = 0; r < rounds; ++r) {
        for (size_t c = 0; c < counts.size(); ++c) {
            const QString tag = QString("%1-%2").arg(counts[c]).arg(r);
            Screen screen(base + "/many-" + tag + ".tdb", base + "/many-thumbnails-" + tag, many,
                          500, counts[c]);
            double runStall = 0;
            const double seconds = screen.run(counts[c] == cores ? &runStall : nullptr);
            pool[c].add(seconds);
            if (counts[c] == cores && (total == 0 || seconds < total)) {
                total = seconds;
                stall = runStall;
            }
        }
        if (!vipsthumbnail.empty()) {
            std::vector<std::string> args = {vipsthumbnail, "-s", "120x90", "-o",
                                             base.toStdString() + "/%s_vips.v"};
            for (const QString& f : many)
                args.push_back(f.toStdString());
            viaVipsMany.add(toolSeconds(args));
        }
    }
    const char* manyWhat = "500 thumbnails of 1600x1200";
    for (size_t c = 1; c < counts.size(); ++c) {
        const std::string ratio = std::to_string(counts[c]) + " threads / 1 thread";
        const bool two = counts[c] == 2;
        report(manyWhat, ratio, pool[c].value / pool[0].value, two ? "<= 0.6" : "",
               !two || pool[c].value <= 0.6 * pool[0].value);
    }
    if (viaVipsMany.valid())
        report(manyWhat, "ours, every core / vipsthumbnail", pool.back().value / viaVipsMany.value,
               "<= 1.0", pool.back().value <= viaVipsMany.value);
    else
        missing(manyWhat, "ours / vipsthumbnail", "vipsthumbnail not installed");
    // The same event loop for as long with no worker: what the machine's
    // other load costs it anyway.
    double idleStall = 0;
    {
        QElapsedTimer clock;
        QEventLoop loop;
        double last = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e9;
            idleStall = std::max(idleStall, now - last);
            last = now;
            if (now >= total)
                loop.quit();
        });
        clock.start();
        tick.start();
        loop.exec();
    }
    std::printf("%-34s %-30s %7.2f   %s\n", manyWhat, "longest stall / 16.7 ms frame",
                stall / (1.0 / 60), "< 1");
    std::printf("%-34s %-30s %7.2f   %s\n", "", "longest stall / same, no worker",
                stall / idleStall, "~ 1");
    std::printf("%-34s %-30s %7.1f ms (no worker %.1f ms; all 500 in %.2f s on %d threads, "
                "%.2f s on one)\n",
                "", "longest event-loop stall", stall * 1000, idleStall * 1000, total, cores,
                pool[0].value);
    return 0;
}
