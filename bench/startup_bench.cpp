// The main window's start with a list of 100,000 rows: from the window's
// construction (settings and list read, parts built) to the first paint of
// the list on a real X server, against the 0.3 s budget; and the same with
// an empty list, to show what the rows cost. Best of several rounds. Run it
// through bench/run_startup.sh, which starts the X server.
//
//   startup_bench [rounds] [rows]

#include "BenchSupport.h"
#include "app/MainWindow.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/rows/ImageEntry.h"
#include "imagelist/rows/ImageTree.h"
#include "imagelist/ui/ImageListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kBudgetSeconds = 0.3;

// Ends the loop at the first paint of the watched widget.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, &m_loop, [this] { m_loop.quit(); });
        return false;
    }

private:
    QEventLoop& m_loop;
};

void writeList(const QString& documents, int rows)
{
    const QString data = documents + "/Zintara/";
    QDir().mkpath(data);
    ImageTree tree;
    for (int i = 0; i < rows; ++i) {
        ImageEntry e;
        e.FileName = QStringLiteral("/pictures/folder%1/picture%2.jpg").arg(i / 100).arg(i);
        e.Width = 1920;
        e.Height = 1080;
        e.BitDepth = 24;
        e.FileSize = 400000 + i;
        tree.appendRow(nullptr, e);
    }
    ListFile::save(tree, data + "imageList.zil");
}

// Seconds from the window's construction to its list's first paint.
double startOnce(const QString& program, const QString& documents)
{
    QElapsedTimer clock;
    clock.start();
    MainWindow form(StartMode::StartNormal, {program + "/", documents});
    QEventLoop loop;
    FirstPaint watch(loop);
    form.imageList()->viewport()->installEventFilter(&watch);
    form.show();
    QTimer::singleShot(10000, &loop, [&loop] { loop.quit(); });
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    form.hide();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    QTemporaryDir dir;
    const QString program = dir.path() + "/program";
    QDir().mkpath(program);
    const QString full = dir.path() + "/full/Documents";
    const QString empty = dir.path() + "/empty/Documents";
    writeList(full, rows);
    writeList(empty, 0);

    bench::Best withRows, withoutRows;
    for (int r = 0; r < rounds; ++r) {
        withRows.add(startOnce(program, full));
        withoutRows.add(startOnce(program, empty));
    }
    std::printf("window start to the list's first paint, %d rounds, best of each, %s\n", rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-34s %-30s %7s   %s\n", "measure", "ratio", "value", "goal");
    const std::string what = std::to_string(rows) + " rows";
    bench::report(what, "start / 0.3 s budget", withRows.value / kBudgetSeconds, "< 1",
                  withRows.value < kBudgetSeconds);
    bench::report(what, "start / start with no row", withRows.value / withoutRows.value, "",
                  true);
    std::printf("(%.0f ms with the rows, %.0f ms without)\n", withRows.value * 1000,
                withoutRows.value * 1000);
    return 0;
}
