// Picture loading and resampling against the tools people compare with:
// djpeg for decoding, vips and ImageMagick for resizing. Every figure is a
// ratio of times measured side by side in this run, best of several rounds.
//
//   graphics_picture_bench [rounds]
//   graphics_picture_bench --peak FILE   (internal: one decode and resize)

#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kTargetWidth = 1920;
constexpr int kTargetHeight = 1080;

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Smooth light and colour, edges, and fine grain: what a camera gives.
Bitmap32 photoLike()
{
    Bitmap32 b;
    b.setSizeUninitialized(kWidth, kHeight);
    std::vector<float> waveX(kWidth), waveY(kHeight);
    for (int x = 0; x < kWidth; ++x)
        waveX[x] = float(std::sin(x / 310.0) * 50 + std::sin(x / 37.0) * 12);
    for (int y = 0; y < kHeight; ++y)
        waveY[y] = float(std::cos(y / 270.0) * 45 + std::sin(y / 23.0) * 10);
    uint32_t seed = 1;
    for (int y = 0; y < kHeight; ++y) {
        uint32_t* row = b.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float grain = float(int(seed >> 28) - 8);
            const bool inside = ((x - 3000) * (x - 3000) + (y - 1800) * (y - 1800)) < 900 * 900;
            const float base = inside ? 40.0f : 0.0f;
            const auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
            const uint32_t r = c(120 + waveX[x] + base + grain);
            const uint32_t g = c(110 + waveY[y] - base * 0.5f + grain);
            const uint32_t bl = c(100 + (waveX[x] + waveY[y]) * 0.5f + grain);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
        }
    }
    return b;
}

std::string findTool(const char* name)
{
    for (const std::string dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        const std::string path = dir + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Runs a command with its output thrown away; false when it fails.
bool runTool(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Best of `rounds` wall times; negative when the tool failed.
double toolSeconds(const std::vector<std::string>& args)
{
    bool ok = true;
    const double t = seconds([&] { ok = runTool(args); });
    return ok ? t : -1.0;
}

struct Best
{
    double value = 1e30;
    void add(double v)
    {
        if (v < 0)
            value = -1;
        else if (value >= 0)
            value = std::min(value, v);
    }
    bool valid() const { return value >= 0 && value < 1e29; }
};

void report(const std::string& what, const std::string& against, double ratio,
            const std::string& goal, bool met)
{
    std::printf("%-28s %-26s %7.3f   %-14s %s\n", what.c_str(), against.c_str(), ratio,
                goal.c_str(), goal.empty() ? "" : (met ? "met" : "NOT MET"));
}

void missing(const std::string& what, const std::string& against, const std::string& why)
{
    std::printf("%-28s %-26s %7s   %s\n", what.c_str(), against.c_str(), "-", why.c_str());
}

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// One wallpaper's worth of work in a fresh process: decode at full size,
// resample to the screen. Prints the growth of the peak resident size.
int peakMode(const char* file)
{
    const long before = statusKilobytes("VmRSS:");
    Bitmap32 picture;
    if (!PictureLoader::loadFullSize(QString::fromLocal8Bit(file), picture))
        return 1;
    Bitmap32 target;
    target.setSizeUninitialized(kTargetWidth, kTargetHeight);
    Resampler::stretch(picture, target, 4);
    const long peak = statusKilobytes("VmHWM:");
    std::printf("%ld\n", peak - before);
    return 0;
}

double peakRatio(const std::string& self, const std::string& jpeg)
{
    const std::string out = jpeg + ".peak";
    std::vector<std::string> args = {"/bin/sh", "-c",
                                     "'" + self + "' --peak '" + jpeg + "' > '" + out + "'"};
    if (!runTool(args))
        return -1;
    std::ifstream in(out);
    long kilobytes = -1;
    in >> kilobytes;
    if (kilobytes <= 0)
        return -1;
    return double(kilobytes) * 1024.0 / (double(kWidth) * kHeight * 4);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return peakMode(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string jpeg = base + "/photo.jpg";
    {
        const QByteArray bytes = JpegEncoder::encode(photoLike(), 90);
        QFile f(QString::fromStdString(jpeg));
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the test picture\n");
            return 1;
        }
    }
    std::printf("picture: %d x %d JPEG, quality 90; target %d x %d; %d rounds, best of each\n",
                kWidth, kHeight, kTargetWidth, kTargetHeight, rounds);
    std::printf("%-28s %-26s %7s   %s\n", "measure", "ratio", "value", "goal");

    const std::string djpeg = findTool("djpeg");
    const std::string vips = findTool("vips");
    const std::string convert = findTool("convert");
    const QString file = QString::fromStdString(jpeg);

    // Full-size decode, ours and djpeg's, alternating.
    Best ourDecode, theirDecode;
    Bitmap32 picture;
    for (int r = 0; r < rounds; ++r) {
        ourDecode.add(seconds([&] {
            Bitmap32 fresh;
            PictureLoader::loadFullSize(file, fresh);
            picture.swap(fresh);
        }));
        if (!djpeg.empty())
            theirDecode.add(toolSeconds({djpeg, "-bmp", "-outfile", "/dev/null", jpeg}));
    }
    if (picture.width() != kWidth) {
        std::fprintf(stderr, "our decode failed\n");
        return 1;
    }
    if (theirDecode.valid())
        report("decode full size", "ours / djpeg -bmp", ourDecode.value / theirDecode.value,
               "<= 1.05", ourDecode.value <= 1.05 * theirDecode.value);
    else
        missing("decode full size", "ours / djpeg -bmp", "djpeg not installed");

    // Inputs the peers read without decoding, so their times are resizes.
    const std::string vipsInput = base + "/photo.v";
    const std::string magickInput = base + "/photo.mpc";
    const bool haveVips = !vips.empty() && runTool({vips, "copy", jpeg, vipsInput});
    const bool haveMagick = !convert.empty() && runTool({convert, jpeg, magickInput});
    // Start-up and reading of each peer: the same command for a tiny nearest-neighbour output.
    Best vipsFloor, magickFloor;
    for (int r = 0; r < rounds && haveVips; ++r)
        vipsFloor.add(toolSeconds(
            {vips, "resize", vipsInput, base + "/floor.v", "0.001", "--kernel", "nearest"}));
    for (int r = 0; r < std::min(rounds, 3) && haveMagick; ++r)
        magickFloor.add(
            toolSeconds({convert, magickInput, "-sample", "6x4!", base + "/floor.mpc"}));

    struct Kernel
    {
        int filter;
        const char* name;
        const char* vipsKernel; // nullptr: vips has no such kernel
        const char* magickFilter;
    };
    const Kernel kernels[] = {
        {1, "Box", nullptr, "Box"},
        {2, "Linear", "linear", "Triangle"},
        {3, "Spline", nullptr, "Spline"},
        {4, "Lanczos", "lanczos3", "Lanczos"},
        {5, "Mitchell", "mitchell", "Mitchell"},
    };
    const std::string hscale = std::to_string(double(kTargetWidth) / kWidth);
    const std::string vscale = std::to_string(double(kTargetHeight) / kHeight);
    const std::string size =
        std::to_string(kTargetWidth) + "x" + std::to_string(kTargetHeight) + "!";
    Bitmap32 target;
    target.setSizeUninitialized(kTargetWidth, kTargetHeight);
    for (const Kernel& k : kernels) {
        Best ours, viaVips, viaMagick;
        for (int r = 0; r < rounds; ++r) {
            ours.add(seconds([&] { Resampler::stretch(picture, target, k.filter); }));
            if (haveVips && k.vipsKernel)
                viaVips.add(toolSeconds({vips, "resize", vipsInput, base + "/out.v", hscale,
                                         "--vscale", vscale, "--kernel", k.vipsKernel}));
            if (haveMagick && r < 3)
                viaMagick.add(toolSeconds({convert, magickInput, "-filter", k.magickFilter,
                                           "-resize", size, base + "/out.mpc"}));
        }
        const std::string what = std::string("resize ") + k.name;
        report(what, "ours / our decode", ours.value / ourDecode.value, "<= 0.20",
               ours.value <= 0.2 * ourDecode.value);
        if (!k.vipsKernel)
            missing(what, "ours / vips resize", "vips has no such kernel");
        else if (viaVips.valid() && vipsFloor.valid()) {
            report(what, "ours / vips whole run", ours.value / viaVips.value, "", true);
            report(what, "ours / (vips - vips avg)", ours.value / (viaVips.value - vipsFloor.value),
                   "< 1", ours.value < viaVips.value - vipsFloor.value);
        } else
            missing(what, "ours / vips resize", "vips not installed");
        if (viaMagick.valid() && magickFloor.valid())
            report(what, "ours / (convert - sample)",
                   ours.value / (viaMagick.value - magickFloor.value), "", true);
        else
            missing(what, "ours / convert -resize", "ImageMagick not installed");
    }

    // The preview panel's load: reduced-scale decode against djpeg -scale 1/8.
    Best ourReduced, theirReduced;
    for (int r = 0; r < rounds; ++r) {
        ourReduced.add(seconds([&] {
            Bitmap32 small;
            PictureLoader::loadImageToBitmap32(small, file, 185, 136, true);
        }));
        if (!djpeg.empty())
            theirReduced.add(
                toolSeconds({djpeg, "-scale", "1/8", "-bmp", "-outfile", "/dev/null", jpeg}));
    }
    if (theirReduced.valid())
        report("load for 185 x 136 panel", "ours / djpeg -scale 1/8",
               ourReduced.value / theirReduced.value, "", true);
    else
        missing("load for 185 x 136 panel", "ours / djpeg -scale 1/8", "djpeg not installed");
    report("load for 185 x 136 panel", "ours / our full decode", ourReduced.value / ourDecode.value,
           "", true);

    const double peak = peakRatio(std::string(argv[0]), jpeg);
    if (peak > 0)
        report("peak memory decode+resize", "growth / one 32-bit frame", peak, "<= 1.20",
               peak <= 1.2);
    else
        missing("peak memory decode+resize", "growth / one 32-bit frame", "measurement failed");
    return 0;
}
