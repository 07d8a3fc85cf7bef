// The list painting and the preview pane against the work they must stay
// clear of: one screen of rows painted from cached thumbnails against one
// thumbnail made from a 4000 x 3000 photograph; the pane's load of a
// 6000 x 4000 photograph against djpeg at the same reduced scale; and how
// many pictures 50 quick arrow-key moves load. Offscreen; best of rounds.
//
//   list_paint_bench [rounds]

#include "BenchSupport.h"
#include "common/ErrorSink.h"
#include "graphics/Bitmap32.h"
#include "graphics/ImageFit.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/codecs/PictureCodecs.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"
#include "preview/PreviewController.h"
#include "previewui/PreviewPane.h"
#include "settings/Settings.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/RowThumbnails.h"
#include "thumbnails/FileThumbnailer.h"
#include "thumbnails/ThumbnailCache.h"
#include "thumbnailsui/ImageListDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

namespace {

bool writeJpeg(const QString& path, int width, int height)
{
    const QByteArray bytes = JpegEncoder::encode(photoLike(width, height), 90);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One thumbnail the way the worker makes it when no shared one exists.
QImage extractThumbnail(const QString& path)
{
    const FileThumbnailer extractor(std::nullopt);
    QImage thumbnail;
    extractor.makeThumbnail(path, thumbnail);
    return thumbnail;
}

// The rows of one screen, their thumbnails in the cache of this run; kept:
// thumbnails the painting keeps in memory, 0 for every one looked up in the
// store at every paint.
struct ListScreen
{
    PendingThumbnails pending;
    ThumbnailCache cache;
    ImageListModel model;
    RowThumbnails thumbnails;
    ImageListView view{&model};
    std::vector<int> ids;

    ListScreen(const QString& file, const QString& cacheFile, int rows,
               size_t kept = RowThumbnails::kKeptThumbnails)
        : thumbnails({model.tree(),
                      pending,
                      {[this] { return cache.isOpen(); }, [](const ThumbnailJob&) {},
                       [this](int32_t id) { return cache.lookup(id); },
                       [this] { return cache.generation(); }},
                      [] { return nullptr; },
                      [] { return false; },
                      {},
                      kept})
    {
        cache.recreate(cacheFile);
        const QImage thumbnail = extractThumbnail(file);
        for (int i = 0; i < rows; ++i)
            ids.push_back(cache.append(thumbnail));
        view.setItemDelegate(new ImageListDelegate({model, thumbnails}, &view));
        for (int i = 0; i < rows; ++i) {
            ImageEntry e;
            e.FileName = file;
            e.FileSize = 4000000;
            e.Width = 4000;
            e.Height = 3000;
            e.BitDepth = 24;
            e.ImageId = ids[size_t(i)];
            model.tree().appendRow(nullptr, e);
        }
        view.resize(1280, 1024);
        view.show();
    }
};

void paintingAgainstExtraction(const QString& photo, const QString& cacheFile, int rounds)
{
    ListScreen screen(photo, cacheFile, 12);
    ListScreen storeOnly(photo, cacheFile + QStringLiteral(".store"), 12, 0);
    QImage canvas(screen.view.viewport()->size(), QImage::Format_RGB32);
    screen.view.viewport()->render(&canvas);
    Best paint, paintFromStore, extract;
    for (int i = 0; i < rounds; ++i) {
        paint.add(seconds([&] { screen.view.viewport()->render(&canvas); }));
        paintFromStore.add(seconds([&] { storeOnly.view.viewport()->render(&canvas); }));
        extract.add(seconds([&] { extractThumbnail(photo); }));
    }
    const int shown = screen.view.viewport()->height() / ImageListModel::kRowHeight + 1;
    std::printf("one screen: %d rows, %.3f ms kept in memory, %.3f ms from the store; one "
                "extraction %.3f ms\n",
                shown, paint.value * 1e3, paintFromStore.value * 1e3, extract.value * 1e3);
    const double ratio = paint.value / extract.value;
    report("paint one screen (cached)", "one 4000x3000 thumbnail", ratio, "<= 0.10", ratio <= 0.10);
    const double kept = paint.value / paintFromStore.value;
    report("paint one screen (cached)", "kept in memory / looked up in the store", kept, "<= 1.0",
           kept <= 1.0);

    // What the store costs beside what it holds: a thumbnail written and
    // read again against one made.
    const QImage thumbnail = extractThumbnail(photo);
    ThumbnailCache store;
    store.recreate(cacheFile + QStringLiteral(".records"));
    Best append, lookup;
    int id = -1;
    for (int i = 0; i < rounds; ++i) {
        append.add(seconds([&] {
            for (int n = 0; n < 100; ++n)
                id = store.append(thumbnail);
        }) / 100);
        lookup.add(seconds([&] {
            for (int n = 0; n < 100; ++n)
                store.lookup(id - n);
        }) / 100);
    }
    std::printf("store: %.1f us to write a thumbnail, %.1f us to read one, %d records, %.1f MB "
                "for 1,000\n",
                append.value * 1e6, lookup.value * 1e6, store.recordCount(),
                double(ThumbnailCache::encode(thumbnail).size()) * 1000 / 1e6);
    report("store one thumbnail", "make one 4000x3000 thumbnail", append.value / extract.value,
           "<= 0.05", append.value / extract.value <= 0.05);
    report("read 1,000 thumbnails from the store", "make one 4000x3000 thumbnail",
           1000 * lookup.value / extract.value, "<= 1.0", 1000 * lookup.value / extract.value <= 1.0);
}

void paneLoadAgainstDjpeg(const QString& photo, int rounds)
{
    // The pane's picture panel at the smallest right panel. The pane loads
    // at the size it shows: the smallest reduced scale that still covers
    // it, then shrunk to it.
    const QSize box = PreviewPane::borderSize(0) - QSize(2, 2);
    JpegDecoder probe;
    int scale = 0;
    if (probe.openFile(photo)) {
        const ImageFit fit = ImageFit::compute(probe.width(), probe.height(), box.width(),
                                               box.height());
        scale = JpegCodec::coveringScale(probe.width(), probe.height(), fit.width, fit.height);
    }
    Best ours, djpeg;
    Bitmap32 bitmap;
    const std::string tool = findTool("djpeg");
    const std::string scaleText = "1/" + std::to_string(1 << scale);
    for (int i = 0; i < rounds; ++i) {
        ours.add(seconds([&] { PictureLoader::loadAtSize(photo, box, 0x000000, bitmap); }));
        if (!tool.empty())
            djpeg.add(toolSeconds(
                {tool, "-scale", scaleText, "-bmp", "-outfile", "/dev/null", photo.toStdString()}));
    }
    std::printf("pane %dx%d: loaded %dx%d from %s in %.3f ms\n", box.width(), box.height(),
                bitmap.width(), bitmap.height(), scaleText.c_str(), ours.value * 1e3);
    if (!djpeg.valid()) {
        missing("pane load 6000x4000", "djpeg -scale " + scaleText, "djpeg not installed");
        return;
    }
    const double ratio = ours.value / djpeg.value;
    report("pane load 6000x4000", "djpeg -scale " + scaleText, ratio, "<= 1.10", ratio <= 1.10);
}

void arrowKeysLoadOnePicture(const QString& photo)
{
    Settings options;
    ImageListModel model;
    ImageListView view(&model);
    for (int i = 0; i < 60; ++i) {
        ImageEntry e;
        e.FileName = photo;
        e.FileSize = 1000;
        model.tree().appendRow(nullptr, e);
    }
    PreviewPane pane;
    ErrorLog errors;
    PreviewController controller(
        {pane, options, [&]() -> const ImageNode* { return model.node(view.currentIndex()); },
         [] { return nullptr; }, errors});
    pane.setController(&controller);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &controller,
                     &PreviewController::onSelectionChanged);
    view.resize(600, 800);
    view.show();
    pane.show();
    // Waits for the preview's next update, at most msecs.
    const auto waitForUpdate = [&](int msecs) {
        QEventLoop loop;
        QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
        QObject::connect(&controller, &PreviewController::previewUpdated, &loop, &QEventLoop::quit);
        loop.exec();
    };
    view.setCurrentIndex(model.index(0, 0));
    waitForUpdate(1000);

    int loads = 0;
    QObject::connect(&controller, &PreviewController::pictureLoaded, [&] { ++loads; });
    // A held key repeats about every 30 ms: quicker than the preview's delay.
    int moves = 0;
    QTimer repeat;
    repeat.setInterval(30);
    QObject::connect(&repeat, &QTimer::timeout, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        if (++moves == 50)
            repeat.stop();
    });
    repeat.start();
    QElapsedTimer clock;
    clock.start();
    while (moves < 50 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    waitForUpdate(2000);
    const int row = view.currentIndex().row();
    std::printf("50 arrow-key moves (30 ms apart): row %d, %d pictures loaded\n", row, loads);
    report("pictures loaded by 50 moves", "exactly one", double(loads), "== 1",
           loads == 1 && row == 50);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo4000.jpg"));
    const QString large = dir.filePath(QStringLiteral("photo6000.jpg"));
    if (!writeJpeg(photo, 4000, 3000) || !writeJpeg(large, 6000, 4000)) {
        std::fprintf(stderr, "cannot write the test pictures\n");
        return 1;
    }
    paintingAgainstExtraction(photo, dir.filePath(QStringLiteral("thumbs.tdb")), rounds);
    paneLoadAgainstDjpeg(large, rounds);
    arrowKeysLoadOnePicture(photo);
    return 0;
}
