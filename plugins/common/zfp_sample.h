/* Shared by the sample effect modules: a proc table, the seven exports made
 * from it, and small pixel helpers. Pixels are 0xAARRGGBB. */
#ifndef ZINTARA_ZFP_SAMPLE_H
#define ZINTARA_ZFP_SAMPLE_H

#include <math.h>
#include <stdint.h>
#include <string.h>
#include <zfplugin.h>

/* One proc of a module. run gets the source pixels and a target of the same
 * size; params is the number of entries of definition. */
typedef struct ZfpProc
{
    /* Name and group reach the host through ZfpCopyText, so anything beyond 255 bytes is cut off. */
    const char* name;
    const char* group;
    /* GetParams copies this text without its terminator, in the length GetParamsLength reports.
       Entry i is what the ZfpParam functions read at position i. */
    const char* definition;
    /* When this is above 0 and the record has no ParamBlock, InvokeProc copies the source instead
       of calling run. A count of 0 for a proc that does read parameters would let it follow a NULL
       block. */
    int params;
    /* InvokeProc calls this only after KProcBitmapMatchSize has succeeded, so both pixel pointers
       are set and width and height are at least 1. The target's old pixels may be undefined, so
       run has to write each one before reading it. */
    void (*run)(const TInvokeRecord* record, const uint32_t* src, uint32_t* dst, int width,
                int height);
} ZfpProc;

/* Both bounds are included, and low must not exceed high. */
static inline int zfpClampInt(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

static inline double zfpClampDouble(double value, double low, double high)
{
    /* Only NaN differs from itself. It would pass both comparisons below unchanged, and converting
       it to an int afterwards is undefined, so it becomes low. */
    if (!(value == value))
        return low;
    return value < low ? low : value > high ? high : value;
}

/* Saturates where a plain cast would wrap: 344 becomes 255 instead of 88, so bright results do not
   turn dark. */
static inline uint8_t zfpByte(int value)
{
    return (uint8_t)zfpClampInt(value, 0, 255);
}

/* The channel readers return int so that differences between two channels can go negative, as
   zfpMix needs. For 0xFF3366CC they give alpha 255, red 51, green 102 and blue 204. */
static inline int zfpA(uint32_t p)
{
    return (int)(p >> 24);
}
/* Alpha still sits above red after the shift, so it has to be masked away. */
static inline int zfpR(uint32_t p)
{
    return (int)((p >> 16) & 0xFFu);
}
static inline int zfpG(uint32_t p)
{
    return (int)((p >> 8) & 0xFFu);
}
static inline int zfpB(uint32_t p)
{
    return (int)(p & 0xFFu);
}

/* Channels out of range are clamped one by one, so an overshoot cannot spill into its neighbour. */
static inline uint32_t zfpPixel(int a, int r, int g, int b)
{
    /* The widening casts come before the shifts because a uint8_t is promoted to int, where 255 <<
       24 does not fit. */
    return ((uint32_t)zfpByte(a) << 24) | ((uint32_t)zfpByte(r) << 16) |
           ((uint32_t)zfpByte(g) << 8) | (uint32_t)zfpByte(b);
}

/* Mixes b over a by weight/255; alpha comes from a. */
static inline uint32_t zfpMix(uint32_t a, uint32_t b, int weight)
{
    /* With the weight held to 0..255 each channel stays between those of a and b; 0 gives a and
       255 gives the colour of b exactly. */
    const int w = zfpClampInt(weight, 0, 255);
    /* The division truncates toward zero, so rounding leans toward a: from 200 to 100 at weight
       128 the step is -12800 / 255 = -50, giving 150. */
    return zfpPixel(zfpA(a), zfpR(a) + (zfpR(b) - zfpR(a)) * w / 255,
                    zfpG(a) + (zfpG(b) - zfpG(a)) * w / 255,
                    zfpB(a) + (zfpB(b) - zfpB(a)) * w / 255);
}

static inline int zfpLuma(uint32_t p)
{
    /* The factors add up to 1000 and the 500 rounds to nearest, so the result stays within 0..255:
       white gives 255 and pure red (76245 + 500) / 1000 = 76. A gray pixel keeps its value. */
    return (299 * zfpR(p) + 587 * zfpG(p) + 114 * zfpB(p) + 500) / 1000;
}

/* How much smaller the bitmap is than the picture the user sees: sizes given
 * in picture pixels are multiplied by this, so that a thumbnail shows what
 * the wallpaper will. */
static inline double zfpPictureScale(const TInvokeRecord* record, int width)
{
    /* Without a recorded width there is nothing to compare with, so sizes are used as given; this
       also keeps the division from meeting zero. */
    if (record->ImageWidth <= 0 || width <= 0)
        return 1.0;
    /* Only the widths are compared, so one factor serves both directions. A bitmap 480 wide of a
       picture 1920 wide gives 0.25, which turns a size of 4 into 1. */
    return (double)width / (double)record->ImageWidth;
}

/* The percent kind reaches 255; effects read it as 0..100. */
static inline double zfpPercent(uint8_t value)
{
    /* 40 gives 0.4, while 180 counts as 100 percent and gives 1.0, so callers can rely on a result
       from 0 to 1. */
    return value > 100 ? 1.0 : value / 100.0;
}

static inline void zfpCopyPixels(const uint32_t* src, uint32_t* dst, int width, int height)
{
    /* When source and target share their pixels there is nothing to do, and memcpy must not be
       given overlapping ranges. The size is computed in size_t because the byte count of a large
       picture can exceed an int. */
    if (src != dst)
        memcpy(dst, src, (size_t)width * (size_t)height * sizeof(uint32_t));
}

/* Defines the seven exports over a table of procs. */
#define ZFP_MODULE(procs, title, subtitle, text)                                                   \
    ZFP_EXPORT int32_t GetProcCount(void)                                                          \
    {                                                                                              \
        return (int32_t)(sizeof procs / sizeof procs[0]);                                          \
    }                                                                                              \
    static const ZfpProc* zfpFind(int32_t index)                                                   \
    {                                                                                              \
        return index >= 0 && index < GetProcCount() ? &procs[index] : NULL;                        \
    }                                                                                              \
    ZFP_EXPORT void GetProcName(int32_t index, char* name)                                         \
    {                                                                                              \
        const ZfpProc* proc = zfpFind(index);                                                      \
        if (name)                                                                                  \
            ZfpCopyText(name, proc ? proc->name : "");                                             \
    }                                                                                              \
    ZFP_EXPORT void GetProcGroup(int32_t index, char* group)                                       \
    {                                                                                              \
        const ZfpProc* proc = zfpFind(index);                                                      \
        if (group)                                                                                 \
            ZfpCopyText(group, proc ? proc->group : "");                                           \
    }                                                                                              \
    ZFP_EXPORT void GetParamsLength(int32_t index, int32_t* length)                                \
    {                                                                                              \
        const ZfpProc* proc = zfpFind(index);                                                      \
        if (length)                                                                                \
            *length = proc ? (int32_t)strlen(proc->definition) : 0;                                \
    }                                                                                              \
    ZFP_EXPORT void GetParams(int32_t index, char* definition)                                     \
    {                                                                                              \
        const ZfpProc* proc = zfpFind(index);                                                      \
        if (proc && definition)                                                                    \
            memcpy(definition, proc->definition, strlen(proc->definition));                        \
    }                                                                                              \
    ZFP_EXPORT void InvokeProc(int32_t index, TInvokeRecord* record)                               \
    {                                                                                              \
        const ZfpProc* proc = zfpFind(index);                                                      \
        if (!proc || !record)                                                                      \
            return;                                                                                \
        if (!KProcBitmapMatchSize(record->Source, record->Target)) {                               \
            KProcBitmapAssign(record->Target, record->Source);                                     \
            return;                                                                                \
        }                                                                                          \
        if (proc->params > 0 && !record->ParamBlock) {                                             \
            KProcBitmapAssign(record->Target, record->Source);                                     \
            return;                                                                                \
        }                                                                                          \
        proc->run(record, KProcBitmapBits(record->Source), KProcBitmapBits(record->Target),        \
                  KProcBitmapWidth(record->Source), KProcBitmapHeight(record->Source));            \
    }                                                                                              \
    ZFP_EXPORT void GetInfo(char* infoTitle, char* infoSubtitle, char* infoText,                   \
                            int32_t* requiredVersion)                                              \
    {                                                                                              \
        if (infoTitle)                                                                             \
            ZfpCopyText(infoTitle, title);                                                         \
        if (infoSubtitle)                                                                          \
            ZfpCopyText(infoSubtitle, subtitle);                                                   \
        if (infoText)                                                                              \
            ZfpCopyText(infoText, text);                                                           \
        if (requiredVersion)                                                                       \
            *requiredVersion = KPROC_LIBRARY_VERSION;                                              \
    }

#endif
