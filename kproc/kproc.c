/*
 * Passes bitmap calls from effect modules on to the function table that the host hands to
 * InitClass, with the host's context as first argument. One static pointer holds that table, so
 * InitClass has to come before the bitmap services; until then they return 0 or NULL, or do
 * nothing. KProcBitmapAssign relies on KProcBitmapMatchSize to size the target and check both
 * pixel pointers, and only then copies.
 */
#include "kproc.h"

#include <stddef.h>
#include <string.h>

static const KProcHost* g_host;

int32_t GetKProcVersion(void)
{
    return KPROC_LIBRARY_VERSION;
}

void InitClass(const KProcHost* host)
{
    g_host = host;
}

KProcBitmap* KProcCreateBitmap(void)
{
    return g_host ? g_host->createBitmap(g_host->context) : NULL;
}

void KProcFreeObject(void* object)
{
    if (g_host && object)
        g_host->freeObject(g_host->context, object);
}

int32_t KProcLoadBitmap(KProcBitmap* bitmap, const char* fileName)
{
    return g_host && bitmap && fileName ? g_host->loadBitmap(g_host->context, bitmap, fileName) : 0;
}

void KProcLoadBitmapScaled(KProcBitmap* bitmap, const char* fileName, int32_t width, int32_t height)
{
    if (g_host && bitmap && fileName)
        g_host->loadBitmapScaled(g_host->context, bitmap, fileName, width, height);
}

int32_t KProcBitmapWidth(const KProcBitmap* bitmap)
{
    return g_host && bitmap ? g_host->bitmapWidth(g_host->context, bitmap) : 0;
}

int32_t KProcBitmapHeight(const KProcBitmap* bitmap)
{
    return g_host && bitmap ? g_host->bitmapHeight(g_host->context, bitmap) : 0;
}

uint32_t* KProcBitmapBits(KProcBitmap* bitmap)
{
    return g_host && bitmap ? g_host->bitmapBits(g_host->context, bitmap) : NULL;
}

int32_t KProcBitmapSetSize(KProcBitmap* bitmap, int32_t width, int32_t height)
{
    return g_host && bitmap ? g_host->bitmapSetSize(g_host->context, bitmap, width, height) : 0;
}

int32_t KProcBitmapMatchSize(KProcBitmap* source, KProcBitmap* target)
{
    const int32_t width = KProcBitmapWidth(source);
    const int32_t height = KProcBitmapHeight(source);
    /* A null source or an absent host also ends here, because the size accessors then return 0. */
    if (!target || width <= 0 || height <= 0)
        return 0;
    if (KProcBitmapWidth(target) != width || KProcBitmapHeight(target) != height) {
        if (!KProcBitmapSetSize(target, width, height))
            return 0;
    }
    return KProcBitmapBits(source) && KProcBitmapBits(target) ? 1 : 0;
}

int32_t KProcBitmapAssign(KProcBitmap* target, KProcBitmap* source)
{
    if (!target || !source)
        return 0;
    if (target == source)
        return 1;
    const int32_t width = KProcBitmapWidth(source);
    const int32_t height = KProcBitmapHeight(source);
    /* An empty source empties the target too, and the host's answer to the resize becomes the
       result. */
    if (width <= 0 || height <= 0)
        return KProcBitmapSetSize(target, 0, 0);
    if (!KProcBitmapMatchSize(source, target))
        return 0;
    /* One block copy is enough because rows carry no padding. The casts widen before multiplying,
       so a large picture does not overflow 32 bits. */
    memcpy(KProcBitmapBits(target), KProcBitmapBits(source),
           (size_t)width * (size_t)height * sizeof(uint32_t));
    return 1;
}
