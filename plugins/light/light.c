/* Tone effects: brightness and contrast, gamma and posterize. They share the
 * "Color" group with the colour effects module. */
#include "zfp_sample.h"

/* Sends red, green and blue through the same 256-entry table and passes alpha on unchanged. The
   three effects below compute their curve once per possible value, not once per pixel. */
static void applyTable(const uint8_t table[256], const uint32_t* src, uint32_t* dst, int width,
                       int height)
{
    /* Widened before the multiplication, so that the pixel count of a large picture does not
       overflow an int. */
    const size_t n = (size_t)width * (size_t)height;
    for (size_t i = 0; i < n; ++i)
        dst[i] =
            zfpPixel(zfpA(src[i]), table[zfpR(src[i])], table[zfpG(src[i])], table[zfpB(src[i])]);
}

/* Brightness and contrast run from -100 to 100. */
static void brightnessContrast(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst,
                               int width, int height)
{
    const int brightness = zfpClampInt(ZfpParamInteger(record, 0), -100, 100);
    const int contrast = zfpClampInt(ZfpParamInteger(record, 1), -100, 100);
    /* Contrast 100 gives the factor 5, 15 gives 1.6, and -100 gives 0, which flattens all tones to
       one grey. */
    const double factor = contrast >= 0 ? 1.0 + contrast / 25.0 : 1.0 + contrast / 100.0;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        /* Contrast pivots on the middle, 127.5; brightness 100 shifts by the full 255. With the
           defaults 10 and 15, value 100 becomes -44 + 127.5 + 25.5 = 109. */
        const double shifted = (v - 127.5) * factor + 127.5 + brightness * 2.55;
        table[v] = zfpByte((int)floor(shifted + 0.5));
    }
    applyTable(table, src, dst, width, height);
}

static void adjustGamma(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                        int height)
{
    /* The lower bound also keeps 1.0 / g finite. */
    const double g = zfpClampDouble(ZfpParamDouble(record, 0), 0.05, 20.0);
    uint8_t table[256];
    /* The ends 0 and 255 stay fixed; gamma 2 lifts 64 to 128. */
    for (int v = 0; v < 256; ++v)
        table[v] = zfpByte((int)floor(255.0 * pow(v / 255.0, 1.0 / g) + 0.5));
    applyTable(table, src, dst, width, height);
}

static void posterize(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                      int height)
{
    /* At least 2, or the division by levels - 1 below would be by zero. */
    const int levels = zfpClampInt(ZfpParamByte(record, 0), 2, 255);
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        /* Runs from 0 to levels - 1. With 5 levels, 100 falls in step 1 and becomes 63, and 255
           falls in step 4 and stays 255. */
        const int step = v * levels / 256;
        table[v] = zfpByte(step * 255 / (levels - 1));
    }
    applyTable(table, src, dst, width, height);
}

static const ZfpProc procs[] = {
    {"Brightness and contrast", "Color", "Brightness:integer=10;Contrast:integer=15;", 2,
     brightnessContrast},
    {"Gamma", "Color", "Gamma:double=1.4;", 1, adjustGamma},
    {"Posterize", "Color", "Levels:byte=5;", 1, posterize},
};

ZFP_MODULE(procs, "Light effects 1.0", "Zintara sample effects",
           "Lightens, darkens and sharpens the tones of a picture, or reduces them to a few "
           "flat levels.")
