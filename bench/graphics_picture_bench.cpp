// Picture loading and resampling against the tools people compare with:
// djpeg for decoding, vips and ImageMagick for resizing. Every figure is a
// ratio of times measured side by side in this run, best of several rounds.
//
//   graphics_picture_bench [rounds]
//   graphics_picture_bench --peak FILE   (internal: one decode and resize)

#include "BenchSupport.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace bench;

namespace {

// Times in-process calls with seconds and the peers' command lines with toolSeconds, then prints
// the best times as ratios. main writes one synthetic JPEG, decodes it into a bitmap that the
// resize rounds use as their source, and divides later figures by the decode's best time, so the
// decode section has to come first. Peak memory comes last: the same executable is started again
// with --peak, and its printed number returns through a file beside the picture.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kTargetWidth = 1920;
constexpr int kTargetHeight = 1080;

// One wallpaper's worth of work in a fresh process: decode at full size,
// resample to the screen. Prints the growth of the peak resident size.
int peakMode(const char* file)
{
    // The base is the resident size now and the end is the high-water mark, so an earlier peak
    // above the present size would count as growth. main therefore enters this mode before it
    // makes any picture.
    const long before = statusKilobytes("VmRSS:");
    Bitmap32 picture;
    if (!PictureLoader::loadFullSize(QString::fromLocal8Bit(file), picture))
        return 1;
    Bitmap32 target;
    // The source stays alive beside the target: 6000 x 4000 x 4 = 96,000,000 bytes plus 1920 x
    // 1080 x 4 = 8,294,400, about 1.09 source frames once written, before any working buffers.
    target.setSizeUninitialized(kTargetWidth, kTargetHeight);
    Resampler::stretch(picture, target, 4);
    const long peak = statusKilobytes("VmHWM:");
    std::printf("%ld\n", peak - before);
    return 0;
}

// Gives the child's growth in units of one 32-bit source frame, or -1 on failure, which main tells
// apart by testing peak > 0. A printed 110000 gives 110000 x 1024 / 96,000,000 = 1.17.
double peakRatio(const std::string& self, const std::string& jpeg)
{
    const std::string out = jpeg + ".peak";
    // The shell is needed for the redirection; the single quotes keep a path with spaces in one
    // word.
    std::vector<std::string> args = {"/bin/sh", "-c",
                                     "'" + self + "' --peak '" + jpeg + "' > '" + out + "'"};
    if (!runTool(args))
        return -1;
    std::ifstream in(out);
    // An empty or missing file leaves the -1, and text that is no number stores 0; the test after
    // the read turns both into a failure.
    long kilobytes = -1;
    in >> kilobytes;
    if (kilobytes <= 0)
        return -1;
    return double(kilobytes) * 1024.0 / (double(kWidth) * kHeight * 4);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the rounds are read: atoi makes 0 of "--peak", which would become an
    // ordinary run of one round that starts yet another child at its end.
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return peakMode(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string jpeg = base + "/photo.jpg";
    {
        const QByteArray bytes = JpegEncoder::encode(photoLike(kWidth, kHeight), 90);
        // The enclosing block closes the file, and so flushes it, before a decoder or tool opens
        // the picture by name.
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
            // Keeps the decoded pixels for the resize rounds; the frame of the round before goes
            // into fresh and is released inside the timed lambda.
            picture.swap(fresh);
        }));
        if (!djpeg.empty())
            theirDecode.add(toolSeconds({djpeg, "-bmp", "-outfile", "/dev/null", jpeg}));
    }
    // The timed lambda drops the loader's result, so this width is what shows that a decode
    // succeeded.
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
    // False both for a tool that is not installed and for a conversion that failed; the loops
    // below carry the flag in their conditions and then add no times.
    const bool haveVips = !vips.empty() && runTool({vips, "copy", jpeg, vipsInput});
    const bool haveMagick = !convert.empty() && runTool({convert, jpeg, magickInput});
    // Start-up and reading of each peer: the same command for a tiny nearest-neighbour output.
    Best vipsFloor, magickFloor;
    // 6000 x 0.001 by 4000 x 0.001 is 6 x 4 pixels, the same output size that the ImageMagick
    // floor asks for.
    for (int r = 0; r < rounds && haveVips; ++r)
        vipsFloor.add(toolSeconds(
            {vips, "resize", vipsInput, base + "/floor.v", "0.001", "--kernel", "nearest"}));
    for (int r = 0; r < std::min(rounds, 3) && haveMagick; ++r)
        magickFloor.add(
            toolSeconds({convert, magickInput, "-sample", "6x4!", base + "/floor.mpc"}));

    struct Kernel
    {
        // Passed to Resampler::stretch as it stands; the 4 in peakMode is the Lanczos row of this
        // table.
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
    // 1920 / 6000 = 0.32 and 1080 / 4000 = 0.27 differ, so vips needs both scales. For ImageMagick
    // the "!" in size forces the exact target instead of keeping the aspect ratio.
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
            // ImageMagick gets at most three rounds, as for its floor above, however many were
            // asked for.
            if (haveMagick && r < 3)
                viaMagick.add(toolSeconds({convert, magickInput, "-filter", k.magickFilter,
                                           "-resize", size, base + "/out.mpc"}));
        }
        const std::string what = std::string("resize ") + k.name;
        report(what, "ours / our decode", ours.value / ourDecode.value, "<= 0.20",
               ours.value <= 0.2 * ourDecode.value);
        // Tested first because viaVips is empty in this case too, and would otherwise be reported
        // as vips not being installed.
        if (!k.vipsKernel)
            missing(what, "ours / vips resize", "vips has no such kernel");
        else if (viaVips.valid() && vipsFloor.valid()) {
            report(what, "ours / vips whole run", ours.value / viaVips.value, "", true);
            // With 150 ms for ours, 300 ms for the whole vips run and a floor of 100 ms, this
            // gives 150 / (300 - 100) = 0.75.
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
    // At 1/8 djpeg makes 750 x 500 pixels, which still covers the panel.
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
