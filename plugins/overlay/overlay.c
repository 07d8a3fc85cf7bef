/* Lays a picture file over the picture, for example a logo or a frame. The
 * host loads the file, so every format it reads will do. */
#include "zfp_sample.h"

/* Walks the target pixels and maps the centre of each back to the overlay pixel it falls in, so
   enlarging leaves no gaps. The factor must be above zero, since the mapping divides by it. */
static void drawOver(uint32_t* dst, int width, int height, const uint32_t* over, int overWidth,
                     int overHeight, double left, double top, double factor, double opacity)
{
    const double drawnWidth = overWidth * factor, drawnHeight = overHeight * factor;
    /* Clipped to the picture while still a double: a large overlay at a high scale could exceed an
       int. */
    const double x0 = zfpClampDouble(floor(left), 0.0, width);
    const double x1 = zfpClampDouble(ceil(left + drawnWidth), 0.0, width);
    const double y0 = zfpClampDouble(floor(top), 0.0, height);
    const double y1 = zfpClampDouble(ceil(top + drawnHeight), 0.0, height);
    for (int y = (int)y0; y < (int)y1; ++y) {
        /* At factor 2 and top 0, row 3 has its centre at 3.5 and takes overlay row 1. */
        const double sy = floor((y + 0.5 - top) / factor);
        /* Rounding outwards can include an edge row whose centre misses the overlay: with top 0.6,
           row 0 maps to -1. */
        if (sy < 0 || sy >= overHeight)
            continue;
        for (int x = (int)x0; x < (int)x1; ++x) {
            const double sx = floor((x + 0.5 - left) / factor);
            if (sx < 0 || sx >= overWidth)
                continue;
            const uint32_t p = over[(size_t)sy * overWidth + (size_t)sx];
            const size_t i = (size_t)y * width + x;
            /* The overlay's own alpha times the opacity is the weight: an opaque pixel at opacity
               0.8 gets 204. */
            dst[i] = zfpMix(dst[i], p, (int)(zfpA(p) * opacity + 0.5));
        }
    }
}

/* Left and Top place the overlay's top-left corner, in pixels of the full
 * picture; Scale enlarges or shrinks it. */
static void picture(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                    int height)
{
    const char* file = ZfpParamString(record, 0);
    const double opacity = zfpPercent(ZfpParamByte(record, 1));
    const double pictureScale = zfpPictureScale(record, width);
    /* Offsets and scale shrink together, so the layout holds on a reduced picture: at a picture
       scale of 0.25, Left 32 lands at 8. */
    const double left = ZfpParamInteger(record, 2) * pictureScale;
    const double top = ZfpParamInteger(record, 3) * pictureScale;
    const double factor = zfpClampDouble(ZfpParamDouble(record, 4), 0.0, 64.0) * pictureScale;

    /* Copied before any return, so that dst holds the whole picture when nothing can be laid over
       it. drawOver then blends into this copy. */
    zfpCopyPixels(src, dst, width, height);
    if (!file[0] || factor <= 0.0 || opacity <= 0.0)
        return;
    KProcBitmap* over = KProcCreateBitmap();
    if (!over)
        return;
    if (KProcLoadBitmap(over, file)) {
        const int overWidth = KProcBitmapWidth(over), overHeight = KProcBitmapHeight(over);
        const uint32_t* bits = KProcBitmapBits(over);
        if (bits && overWidth > 0 && overHeight > 0)
            drawOver(dst, width, height, bits, overWidth, overHeight, left, top, factor, opacity);
    }
    /* Reached after a failed load too. The pixels belong to the bitmap, so drawing has to be
       finished by now. */
    KProcFreeObject(over);
}

static const ZfpProc procs[] = {
    {"Picture", "Overlay",
     "File:file=;Opacity:percent=80;Left:integer=32;Top:integer=32;Scale:double=1;", 5, picture},
};

ZFP_MODULE(procs, "Picture overlay 1.0", "Zintara sample effects",
           "Lays another picture over the wallpaper, for example a logo in a corner. Pictures "
           "with transparency keep it.")
