/* Colour effects: grayscale, sepia, invert and tint. */
#include "zfp_sample.h"

static void grayscale(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                      int height)
{
    (void)record;
    const size_t n = (size_t)width * (size_t)height;
    for (size_t i = 0; i < n; ++i) {
        const int y = zfpLuma(src[i]);
        /* Equal channels make a gray; alpha is carried over unchanged. */
        dst[i] = zfpPixel(zfpA(src[i]), y, y, y);
    }
}

static void sepia(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                  int height)
{
    /* Turns the percentage into a mixing weight of 0 to 255: 40 gives 102, and 100 or more gives
       255. */
    const int amount = (int)(zfpPercent(ZfpParamByte(record, 0)) * 255.0 + 0.5);
    const size_t n = (size_t)width * (size_t)height;
    for (size_t i = 0; i < n; ++i) {
        const int r = zfpR(src[i]), g = zfpG(src[i]), b = zfpB(src[i]);
        /* The red and green factors add up to more than 1000, so bright pixels overshoot and rely
           on zfpPixel to clamp. White gives 344, 306 and 238, stored as 255, 255 and 238. */
        const uint32_t toned =
            zfpPixel(zfpA(src[i]), (393 * r + 769 * g + 189 * b) / 1000,
                     (349 * r + 686 * g + 168 * b) / 1000, (272 * r + 534 * g + 131 * b) / 1000);
        dst[i] = zfpMix(src[i], toned, amount);
    }
}

static void invert(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                   int height)
{
    (void)record;
    const size_t n = (size_t)width * (size_t)height;
    /* Flipping the low 24 bits turns each colour channel c into 255 - c and leaves alpha alone, so
       a second run restores the picture. */
    for (size_t i = 0; i < n; ++i)
        dst[i] = src[i] ^ 0x00FFFFFFu;
}

/* Keeps each pixel's brightness and takes the hue of the chosen colour. */
static void tint(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                 int height)
{
    const uint32_t color = ZfpColorToPixel(ZfpParamInteger(record, 0));
    const int strength = (int)(zfpPercent(ZfpParamByte(record, 1)) * 255.0 + 0.5);
    const size_t n = (size_t)width * (size_t)height;
    for (size_t i = 0; i < n; ++i) {
        const int y = zfpLuma(src[i]);
        /* The colour is scaled by luma: black stays black and white becomes the colour itself. The
           default has red 0, green 120, blue 215, so a luma of 128 gives 0, 60, 107 before mixing. */
        const uint32_t tinted = zfpPixel(zfpA(src[i]), zfpR(color) * y / 255, zfpG(color) * y / 255,
                                         zfpB(color) * y / 255);
        dst[i] = zfpMix(src[i], tinted, strength);
    }
}

/* A proc's position here is the index the host calls it by. The number before each function must
   equal the entries in its definition, since InvokeProc uses it to tell whether a ParamBlock is
   needed. */
static const ZfpProc procs[] = {
    {"Grayscale", "Color", "", 0, grayscale},
    {"Sepia", "Color", "Amount:percent=100;", 1, sepia},
    {"Invert", "Color", "", 0, invert},
    {"Tint", "Color", "Color:color=14120960;Strength:percent=60;", 2, tint},
};

ZFP_MODULE(procs, "Color effects 1.0", "Zintara sample effects",
           "Turns pictures gray, old-fashioned brown, inverted, or toned with one colour.")
