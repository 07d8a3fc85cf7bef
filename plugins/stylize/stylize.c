/* Stylize effects: pixelate and vignette. */
#include "zfp_sample.h"

/* Replaces each block by the average of its pixels, with alpha averaged like the colours. */
static void pixelate(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                     int height)
{
    const double scaled = ZfpParamInteger(record, 0) * zfpPictureScale(record, width);
    const int limit = width > height ? width : height;
    /* At least 1, or the loops below would not advance. A block size of 16 at a picture scale of
       0.25 becomes 4. */
    const int block = (int)zfpClampDouble(floor(scaled + 0.5), 1.0, (double)limit);
    for (int top = 0; top < height; top += block) {
        /* Blocks at the bottom and right edges may be cut: at width 100 and block 16, the last one
           starts at 96 and is 4 wide. */
        const int bottom = top + block < height ? top + block : height;
        for (int left = 0; left < width; left += block) {
            const int right = left + block < width ? left + block : width;
            /* 64 bits, because 255 times the pixel count passes 32 bits at about 16.8 million
               pixels. */
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const uint32_t p = src[(size_t)y * width + x];
                    sum[0] += zfpA(p), sum[1] += zfpR(p), sum[2] += zfpG(p), sum[3] += zfpB(p);
                }
            }
            /* The real size of a cut block, never zero, as both loops start a block inside the
               picture. */
            const uint64_t count = (uint64_t)(bottom - top) * (uint64_t)(right - left);
            const uint32_t average = zfpPixel((int)(sum[0] / count), (int)(sum[1] / count),
                                              (int)(sum[2] / count), (int)(sum[3] / count));
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    dst[(size_t)y * width + x] = average;
        }
    }
}

/* Darkens (or colours) the picture towards its edges. Size is the share of
 * the half-diagonal left untouched; Round keeps the shading circular on wide
 * pictures instead of following their shape. */
static void vignette(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                     int height)
{
    const double strength = zfpPercent(ZfpParamByte(record, 0));
    const double inner = zfpPercent(ZfpParamByte(record, 1));
    const uint32_t color = ZfpColorToPixel(ZfpParamInteger(record, 2));
    const int round = ZfpParamBoolean(record, 3);
    const double cx = width / 2.0, cy = height / 2.0;
    /* Either way a corner lies at distance 1. In a 200 by 100 picture the middles of all four
       sides are at 0.71 in the oval form; in the round one the left and right are at 0.89, the top
       and bottom at 0.45. */
    const double rx = round ? sqrt(cx * cx + cy * cy) : cx * sqrt(2.0);
    const double ry = round ? rx : cy * sqrt(2.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = sqrt(dx * dx + dy * dy);
            /* An inner share of 1 leaves the picture untouched and would otherwise divide by zero. */
            double t = inner >= 1.0 ? 0.0 : (d - inner) / (1.0 - inner);
            t = zfpClampDouble(t, 0.0, 1.0);
            /* Eases in and out, so that no ring shows where the shading starts: 0.25 becomes 0.16,
               while 0, 0.5 and 1 stay. */
            t = t * t * (3.0 - 2.0 * t);
            const size_t i = (size_t)y * width + x;
            dst[i] = zfpMix(src[i], color, (int)(t * strength * 255.0 + 0.5));
        }
    }
}

/* A parameter's position in the text is the index the effect reads it by, so Round is 3; the
   number after the text is their count. */
static const ZfpProc procs[] = {
    {"Pixelate", "Stylize", "Block size:integer=16;", 1, pixelate},
    {"Vignette", "Stylize", "Strength:percent=70;Size:percent=45;Color:color=0;Round:boolean=0;", 4,
     vignette},
};

ZFP_MODULE(procs, "Stylize 1.0", "Zintara sample effects",
           "Turns a picture into coarse blocks, or shades its edges like an old lens.")
