/* Gaussian blur, approximated by three box blurs in a row so that the cost
 * per pixel does not grow with the radius. Each box runs along the rows, then
 * down the columns, and rounds to whole channel values after each. */
#include "zfp_sample.h"

#include <stdlib.h>

/* Rows that the pass along rows carries together: a single row would be a
 * chain of dependent scalar steps. */
enum
{
    STRIP = 8
};

/* The rounded mean of a box of `size` pixels, (sum + size / 2) / size,
 * taken by a multiplication with mul = ceil(2^shift / size) and a shift.
 * That is exact while (sum + size / 2) * (mul * size - 2^shift) < 2^shift,
 * and a sum is at most 255 * size. Boxes of up to 256 pixels stay in 32 bits
 * with shift 24 (the product stays below 2^32); wider ones take a 64-bit
 * product with shift = 31 + floor(log2 size), enough for boxes of up to 2^22
 * pixels, and the clamped radius keeps them below 40002. */
typedef struct BoxMean
{
    uint32_t half;
    uint32_t mul;
    uint32_t shift;
    int wide;
} BoxMean;

static BoxMean boxMean(int size)
{
    int log2Size = 0;
    for (int rest = size; rest > 1; rest >>= 1)
        ++log2Size;
    BoxMean mean;
    mean.half = (uint32_t)size / 2;
    mean.wide = size > 256;
    mean.shift = mean.wide ? 31u + (uint32_t)log2Size : 24u;
    mean.mul = (uint32_t)((((uint64_t)1 << mean.shift) + (uint64_t)size - 1) / (uint64_t)size);
    return mean;
}

static inline uint32_t narrowMean(uint32_t sum, BoxMean mean)
{
    return ((sum + mean.half) * mean.mul) >> 24;
}

static inline uint32_t wideMean(uint32_t sum, BoxMean mean)
{
    return (uint32_t)(((uint64_t)(sum + mean.half) * mean.mul) >> mean.shift);
}

/* One box pass along each row, STRIP rows at a time. Their pixels go into
 * lanes interleaved, the bytes of pixel x of every row side by side, so that
 * one step of the running sums is one loop over 4 * STRIP bytes whatever
 * channel each is; the last strip is filled up with copies of its last row.
 * The edge pixels of a row repeat beyond its ends. lanes and means hold
 * width * STRIP pixels each. */
static void boxRows(const uint32_t* in, uint32_t* out, int width, int height, int radius,
                    uint32_t* lanes, uint32_t* means)
{
    enum
    {
        BYTES = 4 * STRIP
    };
    const int r = radius < width ? radius : width;
    const BoxMean mean = boxMean(2 * r + 1);
    const uint8_t* from = (const uint8_t*)lanes;
    uint8_t* to = (uint8_t*)means;
    for (int y0 = 0; y0 < height; y0 += STRIP) {
        const int rows = height - y0 < STRIP ? height - y0 : STRIP;
        for (int k = 0; k < STRIP; ++k) {
            const uint32_t* row = in + (size_t)(y0 + (k < rows ? k : rows - 1)) * width;
            for (int x = 0; x < width; ++x)
                lanes[(size_t)x * STRIP + k] = row[x];
        }
        uint32_t sums[BYTES] = {0};
        for (int i = -r; i <= r; ++i) {
            const uint8_t* p = from + (size_t)zfpClampInt(i, 0, width - 1) * BYTES;
            for (int j = 0; j < BYTES; ++j)
                sums[j] += p[j];
        }
        for (int x = 0; x < width; ++x) {
            uint8_t* o = to + (size_t)x * BYTES;
            if (mean.wide)
                for (int j = 0; j < BYTES; ++j)
                    o[j] = (uint8_t)wideMean(sums[j], mean);
            else
                for (int j = 0; j < BYTES; ++j)
                    o[j] = (uint8_t)narrowMean(sums[j], mean);
            const uint8_t* enter =
                from + (size_t)(x + r + 1 < width ? x + r + 1 : width - 1) * BYTES;
            const uint8_t* leave = from + (size_t)(x - r > 0 ? x - r : 0) * BYTES;
            for (int j = 0; j < BYTES; ++j)
                sums[j] += (uint32_t)enter[j] - (uint32_t)leave[j];
        }
        for (int k = 0; k < rows; ++k) {
            uint32_t* row = out + (size_t)(y0 + k) * width;
            for (int x = 0; x < width; ++x)
                row[x] = means[(size_t)x * STRIP + k];
        }
    }
}

/* One step down the columns: row o from the sums, then the sums moved on
 * by a row. Called with a constant wide, so that each kind of mean gets a
 * loop of its own that the compiler turns into vector code. */
static inline void columnStep(uint32_t* o, const uint32_t* enter, const uint32_t* leave,
                              uint32_t* a, uint32_t* red, uint32_t* green, uint32_t* blue,
                              int width, BoxMean mean, int wide)
{
    for (int x = 0; x < width; ++x) {
        if (wide)
            o[x] = wideMean(a[x], mean) << 24 | wideMean(red[x], mean) << 16 |
                   wideMean(green[x], mean) << 8 | wideMean(blue[x], mean);
        else
            o[x] = narrowMean(a[x], mean) << 24 | narrowMean(red[x], mean) << 16 |
                   narrowMean(green[x], mean) << 8 | narrowMean(blue[x], mean);
        a[x] += (enter[x] >> 24) - (leave[x] >> 24);
        red[x] += ((enter[x] >> 16) & 0xFFu) - ((leave[x] >> 16) & 0xFFu);
        green[x] += ((enter[x] >> 8) & 0xFFu) - ((leave[x] >> 8) & 0xFFu);
        blue[x] += (enter[x] & 0xFFu) - (leave[x] & 0xFFu);
    }
}

/* One box pass down the columns: whole rows are swept, with one running sum
 * per column and channel (sums holds 4 * width, a plane per channel), so
 * memory is read in order and the columns advance together. */
static void boxColumns(const uint32_t* in, uint32_t* out, int width, int height, int radius,
                       uint32_t* sums)
{
    const int r = radius < height ? radius : height;
    const BoxMean mean = boxMean(2 * r + 1);
    uint32_t* a = sums;
    uint32_t* red = sums + width;
    uint32_t* green = sums + 2 * (size_t)width;
    uint32_t* blue = sums + 3 * (size_t)width;
    memset(sums, 0, (size_t)width * 4 * sizeof(uint32_t));
    for (int i = -r; i <= r; ++i) {
        const uint32_t* row = in + (size_t)zfpClampInt(i, 0, height - 1) * width;
        for (int x = 0; x < width; ++x) {
            a[x] += row[x] >> 24;
            red[x] += (row[x] >> 16) & 0xFFu;
            green[x] += (row[x] >> 8) & 0xFFu;
            blue[x] += row[x] & 0xFFu;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* o = out + (size_t)y * width;
        const uint32_t* enter = in + (size_t)(y + r + 1 < height ? y + r + 1 : height - 1) * width;
        const uint32_t* leave = in + (size_t)(y - r > 0 ? y - r : 0) * width;
        if (mean.wide)
            columnStep(o, enter, leave, a, red, green, blue, width, mean, 1);
        else
            columnStep(o, enter, leave, a, red, green, blue, width, mean, 0);
    }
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
    /* Every pass writes all of its output before it is read; cleared so no
     * compiler doubts that. The passes between the boxes go through dst,
     * which the first pass along rows has read whole before it is written,
     * so even a target that were the source would come out right. */
    uint32_t* between = calloc((size_t)width * (size_t)height, sizeof(uint32_t));
    uint32_t* lanes = malloc((size_t)width * STRIP * sizeof(uint32_t));
    uint32_t* means = malloc((size_t)width * STRIP * sizeof(uint32_t));
    uint32_t* sums = malloc((size_t)width * 4 * sizeof(uint32_t));
    if (sigma < 0.5 || !between || !lanes || !means || !sums || radii[0] < 1) {
        zfpCopyPixels(src, dst, width, height);
    } else {
        const uint32_t* from = src;
        for (int i = 0; i < 3; ++i) {
            boxRows(from, between, width, height, radii[i], lanes, means);
            boxColumns(between, dst, width, height, radii[i], sums);
            from = dst;
        }
    }
    free(between);
    free(lanes);
    free(means);
    free(sums);
}

static const ZfpProc procs[] = {
    {"Gaussian blur", "Blur", "Radius:double=4;", 1, gaussianBlur},
};

ZFP_MODULE(procs, "Blur 1.0", "Zintara sample effects",
           "Softens a picture so that icons and text stand out on the desktop. The radius is "
           "measured in pixels of the full picture.")
