/* Gaussian blur, approximated by three box blurs in a row so that the cost
 * per pixel does not grow with the radius. */
#include "zfp_sample.h"

#include <stdlib.h>

/* One box pass along a line of n pixels that are step apart; the edge
 * pixels repeat beyond the ends. */
static void boxLine(const uint32_t* in, uint32_t* out, int n, size_t step, int radius)
{
    const int r = radius < n ? radius : n;
    const int size = 2 * r + 1;
    int32_t sum[4] = {0, 0, 0, 0};
    for (int k = -r; k <= r; ++k) {
        const uint32_t p = in[(size_t)zfpClampInt(k, 0, n - 1) * step];
        sum[0] += zfpA(p), sum[1] += zfpR(p), sum[2] += zfpG(p), sum[3] += zfpB(p);
    }
    for (int i = 0; i < n; ++i) {
        out[(size_t)i * step] = zfpPixel((sum[0] + size / 2) / size, (sum[1] + size / 2) / size,
                                         (sum[2] + size / 2) / size, (sum[3] + size / 2) / size);
        const uint32_t enter = in[(size_t)zfpClampInt(i + r + 1, 0, n - 1) * step];
        const uint32_t leave = in[(size_t)zfpClampInt(i - r, 0, n - 1) * step];
        sum[0] += zfpA(enter) - zfpA(leave);
        sum[1] += zfpR(enter) - zfpR(leave);
        sum[2] += zfpG(enter) - zfpG(leave);
        sum[3] += zfpB(enter) - zfpB(leave);
    }
}

static void addRow(int32_t* sums, const uint32_t* row, int width, int sign)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        sums[4 * x] += sign * zfpA(p);
        sums[4 * x + 1] += sign * zfpR(p);
        sums[4 * x + 2] += sign * zfpG(p);
        sums[4 * x + 3] += sign * zfpB(p);
    }
}

/* The vertical pass sweeps whole rows, one running sum per column, so that
 * memory is read in order. */
static void boxColumns(const uint32_t* in, uint32_t* out, int width, int height, int radius,
                       int32_t* sums)
{
    const int r = radius < height ? radius : height;
    const int size = 2 * r + 1;
    memset(sums, 0, (size_t)width * 4 * sizeof(int32_t));
    for (int k = -r; k <= r; ++k)
        addRow(sums, in + (size_t)zfpClampInt(k, 0, height - 1) * width, width, 1);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = out + (size_t)y * width;
        for (int x = 0; x < width; ++x)
            row[x] =
                zfpPixel((sums[4 * x] + size / 2) / size, (sums[4 * x + 1] + size / 2) / size,
                         (sums[4 * x + 2] + size / 2) / size, (sums[4 * x + 3] + size / 2) / size);
        addRow(sums, in + (size_t)zfpClampInt(y + r + 1, 0, height - 1) * width, width, 1);
        addRow(sums, in + (size_t)zfpClampInt(y - r, 0, height - 1) * width, width, -1);
    }
}

static void boxBlur(const uint32_t* in, uint32_t* temp, uint32_t* out, int width, int height,
                    int radius, int32_t* sums)
{
    for (int y = 0; y < height; ++y)
        boxLine(in + (size_t)y * width, temp + (size_t)y * width, width, 1, radius);
    boxColumns(temp, out, width, height, radius, sums);
}

/* Radii of three boxes whose succession comes closest to a Gaussian of the
 * given standard deviation. */
static void boxRadii(double sigma, int radii[3])
{
    const int n = 3;
    int lower = (int)floor(sqrt(12.0 * sigma * sigma / n + 1.0));
    if (lower % 2 == 0)
        --lower;
    const double w = lower;
    const double wide =
        (12.0 * sigma * sigma - n * w * w - 4.0 * n * w - 3.0 * n) / (-4.0 * w - 4.0);
    const int m = (int)floor(wide + 0.5);
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < m ? lower : lower + 2) - 1) / 2;
}

static void gaussianBlur(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                         int height)
{
    const double scale = zfpPictureScale(record, width);
    const double sigma = zfpClampDouble(ZfpParamDouble(record, 0) * scale, 0.0, 20000.0);
    int radii[3];
    boxRadii(sigma, radii);
    uint32_t* a = malloc((size_t)width * (size_t)height * sizeof(uint32_t));
    /* Every pass writes all of it before reading; cleared so no compiler doubts that. */
    uint32_t* b = calloc((size_t)width * (size_t)height, sizeof(uint32_t));
    int32_t* sums = malloc((size_t)width * 4 * sizeof(int32_t));
    if (sigma < 0.5 || !a || !b || !sums || radii[0] < 1) {
        zfpCopyPixels(src, dst, width, height);
    } else {
        boxBlur(src, b, a, width, height, radii[0], sums);
        boxBlur(a, b, a, width, height, radii[1], sums);
        boxBlur(a, b, dst, width, height, radii[2], sums);
    }
    free(a);
    free(b);
    free(sums);
}

static const ZfpProc procs[] = {
    {"Gaussian blur", "Blur", "Radius:double=4;", 1, gaussianBlur},
};

ZFP_MODULE(procs, "Blur 1.0", "Zintara sample effects",
           "Softens a picture so that icons and text stand out on the desktop. The radius is "
           "measured in pixels of the full picture.")
