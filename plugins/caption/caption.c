/* Writes a line of text onto the picture with a built-in pixel font. */
#include "font5x7.h"
#include "zfp_sample.h"

enum
{
    GlyphWidth = 5,
    GlyphHeight = 7,
    /* Five glyph columns and one blank column, so neighbouring characters stay one font dot apart. */
    Advance = 6
};

/* The glyph for the character starting at text[*at]; moves *at past it.
 * Characters outside ASCII show as '?'. */
static const uint8_t* nextGlyph(const char* text, size_t* at)
{
    const unsigned char c = (unsigned char)text[(*at)++];
    if (c >= 0x80) {
        /* Skips the UTF-8 continuation bytes (10xxxxxx), so a character of several bytes gives one
           '?': for C3 A9, *at moves by two. The terminating NUL does not match the pattern, so the
           loop cannot run past the end. */
        while (((unsigned char)text[*at] & 0xC0u) == 0x80u)
            ++*at;
        return font5x7['?' - ' '];
    }
    /* The table starts at the space, so 'A' (65) is entry 33. Control characters and DEL take
       entry 0, the space. */
    return font5x7[c >= ' ' && c <= '~' ? c - ' ' : 0];
}

/* Steps with nextGlyph just as drawText does, so the measured width fits what is drawn even when
   characters take several bytes. */
static size_t glyphCount(const char* text)
{
    size_t count = 0;
    for (size_t at = 0; text[at];) {
        nextGlyph(text, &at);
        ++count;
    }
    return count;
}

static void fillBlock(uint32_t* dst, int width, int height, int64_t left, int64_t top, int size,
                      uint32_t color, int weight)
{
    /* Clips the square to the picture, so callers may pass positions partly or wholly outside it.
       The 64-bit x and y also keep the pixel index from overflowing an int. */
    for (int64_t y = top < 0 ? 0 : top; y < top + size && y < height; ++y)
        for (int64_t x = left < 0 ? 0 : left; x < left + size && x < width; ++x)
            dst[y * width + x] = zfpMix(dst[y * width + x], color, weight);
}

static void drawText(uint32_t* dst, int width, int height, const char* text, int64_t left,
                     int64_t top, int scale, uint32_t color, int weight)
{
    int64_t x = left;
    for (size_t at = 0; text[at] && x < width; x += (int64_t)Advance * scale) {
        const uint8_t* glyph = nextGlyph(text, &at);
        /* A glyph wholly left of the picture is skipped only after nextGlyph has moved at on;
           testing earlier would loop on the same character. */
        if (x + (int64_t)GlyphWidth * scale <= 0)
            continue;
        for (int col = 0; col < GlyphWidth; ++col)
            for (int row = 0; row < GlyphHeight; ++row)
                if (glyph[col] & (1u << row))
                    fillBlock(dst, width, height, x + (int64_t)col * scale,
                              top + (int64_t)row * scale, scale, color, weight);
    }
}

/* Left and Top place the middle of the text, in percent of the picture; a
 * text that fits is kept whole inside it. */
static void caption(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                    int height)
{
    const char* text = ZfpParamString(record, 0);
    const double scaled = ZfpParamByte(record, 1) * zfpPictureScale(record, width);
    /* Size 4 on a bitmap a quarter of the picture's width gives 1 pixel per dot; smaller results
       are raised to 1 so the text never vanishes. */
    const int scale = (int)zfpClampDouble(floor(scaled + 0.5), 1.0, 255.0);
    const uint32_t color = ZfpColorToPixel(ZfpParamInteger(record, 2));
    const int shadow = ZfpParamBoolean(record, 3);
    const double across = zfpPercent(ZfpParamByte(record, 4));
    const double down = zfpPercent(ZfpParamByte(record, 5));

    /* Copied before the text is looked at, so an empty text still yields the unchanged picture. */
    zfpCopyPixels(src, dst, width, height);
    const size_t count = glyphCount(text);
    if (count == 0)
        return;
    /* The gap after the last glyph is taken off: 5 characters at scale 4 give 5 * 6 * 4 - 4 = 116
       pixels. */
    const int64_t textWidth = (int64_t)count * Advance * scale - scale;
    const int64_t textHeight = (int64_t)GlyphHeight * scale;
    int64_t left = (int64_t)floor(width * across) - textWidth / 2;
    int64_t top = (int64_t)floor(height * down) - textHeight / 2;
    /* With a width of 800, Left at 100 percent and a text of 116, left starts at 742 and is pulled
       back to 684. A wider text stays centred on its point and is clipped while drawing. */
    if (textWidth <= width)
        left = left < 0 ? 0 : left + textWidth > width ? width - textWidth : left;
    if (textHeight <= height)
        top = top < 0 ? 0 : top + textHeight > height ? height - textHeight : top;
    /* The shadow goes first so that the text covers it. It lies half a dot down and right, at
       least one pixel, and is not counted when the text is fitted into the picture. */
    if (shadow) {
        const int offset = scale / 2 > 0 ? scale / 2 : 1;
        drawText(dst, width, height, text, left + offset, top + offset, scale, 0xFF000000u, 160);
    }
    drawText(dst, width, height, text, left, top, scale, color, 255);
}

/* The order of the definition's entries fixes the numbers caption reads them by: Text is 0 and Top
   is 5. */
static const ZfpProc procs[] = {
    {"Text caption", "Overlay",
     "Text:string=Zintara;Size:byte=4;Color:color=16777215;Shadow:boolean=1;Left:percent=50;"
     "Top:percent=90;",
     6, caption},
};

ZFP_MODULE(procs, "Caption 1.0", "Zintara sample effects",
           "Writes a line of text on the picture, for example its place and date. Size counts "
           "pixels of the full picture per font dot.")
