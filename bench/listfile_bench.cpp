// Saving and loading a list of 100,000 rows, against reading the same file's
// bytes into memory, measured side by side in one run.

#include "imagelist/listfile/ListFile.h"
#include "imagelist/rows/ImageTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Fills one tree, then times saving it, loading it back and reading the file's plain bytes, each
// through median. The save has to come first because the other two read the file it leaves. The
// lambdas hand the row count and byte count out through captured variables, which main checks
// before it prints any rate.
constexpr int kRows = 100000;
constexpr int kRounds = 7;

void fill(ImageTree& tree)
{
    for (int i = 0; i < kRows; ++i) {
        ImageEntry e;
        // Row 27 becomes "Holidays 2002/IMG_000027.jpg": 25 folder names take turns and the number
        // is padded to six digits.
        e.FileName = QStringLiteral("/home/someone/Pictures/Holidays %1/IMG_%2.jpg")
                         .arg(2000 + i % 25)
                         .arg(i, 6, 10, QLatin1Char('0'));
        e.FileSize = 1'500'000 + i;
        e.fileAge = 0x5A21'6C43;
        e.Width = 4000;
        e.Height = 3000;
        e.BitDepth = 24;
        // Every tenth row carries effect strings, 10,000 of the 100,000.
        if (i % 10 == 0) {
            e.EffectPlugin = QStringLiteral("sample");
            e.EffectProc = QStringLiteral("Blur");
            e.EffectParams = QStringLiteral("3;0.5;");
        }
        tree.appendRow(nullptr, e);
    }
}

// Median seconds of kRounds runs.
double median(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With seven rounds this is index 3, the fourth of the sorted times, so a single slow round
    // does not move the result.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.zil"));
    ImageTree tree;
    fill(tree);

    const double save = median([&] { ListFile::save(tree, path); });
    size_t loaded = 0;
    const double load = median([&] { loaded = ListFile::load(path).rows.totalCount(); });
    qint64 bytes = 0;
    const double read = median([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll().size();
    });
    // A zero byte count means the file could not be read, which would make the floor's time
    // meaningless as a divisor.
    if (loaded != size_t(kRows) || bytes == 0) {
        std::fprintf(stderr, "listfile_bench: the list did not come back whole\n");
        return 1;
    }

    std::printf("list file of %d rows, %lld bytes; floor: reading its bytes into memory\n", kRows,
                static_cast<long long>(bytes));
    // A save of 0.5 s against a read of 0.01 s prints 200000 rows/s and 50.0 x.
    std::printf("save: %.0f rows/s, %.1f x the floor's time\n", kRows / save, save / read);
    std::printf("load: %.0f rows/s, %.1f x the floor's time\n", kRows / load, load / read);
    return 0;
}
