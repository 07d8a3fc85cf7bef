// Scrolling a list of 100,000 rows from top to bottom on a real X server,
// a new screen every frame, every row with a cached thumbnail: the longest time
// the event loop could not answer, against 50 ms. Run under xvfb-run.
//
//   list_scroll_bench [rows]

#include "BenchSupport.h"
#include "graphics/Bitmap32.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/RowThumbnails.h"
#include "thumbnailsui/ImageListDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace bench;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rowCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write("x", 1) != 1)
            return 1;
    }

    PendingThumbnails pending;
    ImageListModel model;
    for (int i = 0; i < rowCount; ++i) {
        ImageEntry e;
        e.FileName = file;
        e.FileSize = 2500000 + i;
        e.Width = 4000;
        e.Height = 3000;
        e.BitDepth = 24;
        e.ImageId = i;
        model.tree().appendRow(nullptr, e);
    }
    ImageListView view(&model);
    QImage thumbnail = photoLike(120, 90).opaqueImageView().convertToFormat(QImage::Format_RGB32);
    RowThumbnails thumbnails({model.tree(),
                              pending,
                              {[] { return true; }, [](const ThumbnailJob&) {},
                               [&](int32_t id) -> std::optional<QImage> {
                                   if (id < 0)
                                       return std::nullopt;
                                   return thumbnail;
                               }},
                              [] { return nullptr; },
                              [] { return false; },
                              {}});
    auto* painter = new ImageListDelegate({model, thumbnails}, &view);
    view.setItemDelegate(painter);
    view.resize(900, 1000);
    view.show();
    QApplication::processEvents();

    // The probe: a timer that wants to run every 2 ms; a gap between two of
    // its runs is time the event loop was busy.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed();
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });

    QScrollBar* bar = view.verticalScrollBar();
    int frames = 0;
    QTimer scroll;
    scroll.setInterval(16);
    QObject::connect(&scroll, &QTimer::timeout, [&] {
        // Thirty rows a frame: a fast fling, a new screen every frame.
        bar->setValue(bar->value() + 30 * ImageListModel::kRowHeight);
        ++frames;
        if (bar->value() >= bar->maximum()) {
            scroll.stop();
            probe.stop();
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    });
    const qint64 started = clock.elapsed();
    probe.start();
    scroll.start();
    last = clock.elapsed();
    app.exec();
    const double seconds = double(clock.elapsed() - started) / 1000.0;

    const int reached = view.indexAt(QPoint(10, view.viewport()->height() - 10)).row();
    std::printf("%d rows scrolled to row %d in %d frames, %.1f s; longest stall %lld ms\n",
                rowCount, reached, frames, seconds, static_cast<long long>(longest));
    report("longest stall, 100k-row scroll", "50 ms", double(longest) / 50.0, "<= 1.0",
           longest <= 50);
    return 0;
}
