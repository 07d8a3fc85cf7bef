/* Zintara image-processing library: the interface between the host program,
 * this library and effect modules. Plain C so that modules may be written in
 * any language that can call C. Module authors include zfplugin.h. */
#ifndef ZINTARA_KPROC_H
#define ZINTARA_KPROC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KPROC_BUILDING)
#define KPROC_API __attribute__((visibility("default")))
#else
#define KPROC_API
#endif

/* Version reported by GetKProcVersion. A module names the lowest version it
 * needs; the host refuses modules that need more. */
#define KPROC_LIBRARY_VERSION 2

/* A 32-bit bitmap owned by the host: pixels are B, G, R, A bytes (one
 * uint32_t 0xAARRGGBB each on little-endian machines), rows top-down,
 * stride = width * 4. Opaque to modules: use the accessors below. */
typedef struct KProcBitmap KProcBitmap;

/* The host-services object, handed once to InitClass. The first four
 * functions are its operations, in their fixed order; the rest give modules
 * access to the host's bitmaps. Every function gets `context` first. */
typedef struct KProcHost
{
    uint32_t structSize; /* sizeof(KProcHost) as the host knows it */
    void* context;
    KProcBitmap* (*createBitmap)(void* context);
    void (*freeObject)(void* context, void* object);
    /* returns 1 on success, 0 on failure (the failure goes to the caller) */
    int32_t (*loadBitmap)(void* context, KProcBitmap* bitmap, const char* fileName);
    /* a failure leaves the bitmap as it was and is not reported */
    void (*loadBitmapScaled)(void* context, KProcBitmap* bitmap, const char* fileName,
                             int32_t width, int32_t height);
    int32_t (*bitmapWidth)(void* context, const KProcBitmap* bitmap);
    int32_t (*bitmapHeight)(void* context, const KProcBitmap* bitmap);
    uint32_t* (*bitmapBits)(void* context, KProcBitmap* bitmap);
    /* returns 1 on success; the new pixels are undefined */
    int32_t (*bitmapSetSize)(void* context, KProcBitmap* bitmap, int32_t width, int32_t height);
} KProcHost;

KPROC_API int32_t GetKProcVersion(void);
/* The library keeps the pointer; the host keeps the object alive while it runs. */
KPROC_API void InitClass(const KProcHost* host);

/* Services for modules, forwarded to the host. Each fails (returns 0 or
 * NULL) when no host has been handed over yet. */
KPROC_API KProcBitmap* KProcCreateBitmap(void);
KPROC_API void KProcFreeObject(void* object);
KPROC_API int32_t KProcLoadBitmap(KProcBitmap* bitmap, const char* fileName);
KPROC_API void KProcLoadBitmapScaled(KProcBitmap* bitmap, const char* fileName, int32_t width,
                                     int32_t height);
KPROC_API int32_t KProcBitmapWidth(const KProcBitmap* bitmap);
KPROC_API int32_t KProcBitmapHeight(const KProcBitmap* bitmap);
KPROC_API uint32_t* KProcBitmapBits(KProcBitmap* bitmap);
KPROC_API int32_t KProcBitmapSetSize(KProcBitmap* bitmap, int32_t width, int32_t height);
/* Gives target the size of source unless it has it already (its pixels are
 * then undefined). Returns 1 when both then hold at least one pixel. */
KPROC_API int32_t KProcBitmapMatchSize(KProcBitmap* source, KProcBitmap* target);
/* Makes target a copy of source. Returns 1 on success. */
KPROC_API int32_t KProcBitmapAssign(KProcBitmap* target, KProcBitmap* source);

#ifdef __cplusplus
}
#endif

#endif
