/*
 * Bridges the C function table that libkproc calls to the C++ bitmap operations. The constructor
 * fills the table with plain functions and a context pointer. Creating, loading and freeing cast
 * that context back to HostServices and go through its virtual methods, while size, pixel access
 * and resizing act on the bitmap directly. Where an exception is caught it becomes a null pointer,
 * a 0 or nothing at all.
 */
#include "effects/host/KprocHostServices.h"

#include "common/ZintaraError.h"
#include "graphics/Bitmap32.h"
#include "graphics/PictureLoader.h"

namespace {

// Bitmaps cross the C boundary as opaque pointers to our Bitmap32.
Bitmap32* asBitmap(KProcBitmap* b)
{
    return reinterpret_cast<Bitmap32*>(b);
}
const Bitmap32* asBitmap(const KProcBitmap* b)
{
    return reinterpret_cast<const Bitmap32*>(b);
}
// Must name the same type the constructor casts to before storing the context, since a void
// pointer keeps no type to convert from.
HostServices* asHost(void* context)
{
    return static_cast<HostServices*>(context);
}

// The C entry points must not let a C++ exception cross into C code.
KProcBitmap* cCreateBitmap(void* context)
{
    try {
        return reinterpret_cast<KProcBitmap*>(asHost(context)->createBitmap());
    } catch (...) {
        return nullptr;
    }
}

void cFreeObject(void* context, void* object)
{
    asHost(context)->freeObject(static_cast<Bitmap32*>(object));
}

int32_t cLoadBitmap(void* context, KProcBitmap* bitmap, const char* fileName)
{
    try {
        asHost(context)->loadBitmap(*asBitmap(bitmap), QString::fromUtf8(fileName));
        return 1;
    } catch (...) {
        return 0;
    }
}

void cLoadBitmapScaled(void* context, KProcBitmap* bitmap, const char* fileName, int32_t width,
                       int32_t height)
{
    try {
        asHost(context)->loadBitmapScaled(*asBitmap(bitmap), QString::fromUtf8(fileName), width,
                                          height);
    } catch (...) {
    }
}

int32_t cWidth(void*, const KProcBitmap* bitmap)
{
    return asBitmap(bitmap)->width();
}
int32_t cHeight(void*, const KProcBitmap* bitmap)
{
    return asBitmap(bitmap)->height();
}
uint32_t* cBits(void*, KProcBitmap* bitmap)
{
    return asBitmap(bitmap)->bits();
}

// Follows cLoadBitmap: 1 for success, 0 when setSize throws.
int32_t cSetSize(void*, KProcBitmap* bitmap, int32_t width, int32_t height)
{
    try {
        asBitmap(bitmap)->setSize(width, height);
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace

// The table is filled by position, so this order must match the fields of KProcHost. The context
// is this object's own address, so it has to outlive the library's use of the table.
KprocHostServices::KprocHostServices()
    : m_host{sizeof(KProcHost),
             static_cast<HostServices*>(this),
             cCreateBitmap,
             cFreeObject,
             cLoadBitmap,
             cLoadBitmapScaled,
             cWidth,
             cHeight,
             cBits,
             cSetSize}
{}

Bitmap32* KprocHostServices::createBitmap()
{
    return new Bitmap32;
}

// Counterpart of the new in createBitmap; a null object is accepted, as delete ignores it.
void KprocHostServices::freeObject(Bitmap32* object)
{
    delete object;
}

// The loader reports failure by returning false; the exception made from it becomes a 0 in
// cLoadBitmap.
void KprocHostServices::loadBitmap(Bitmap32& bitmap, const QString& fileName)
{
    if (!PictureLoader::loadFullSize(fileName, bitmap))
        throw ZintaraError(QStringLiteral("Unable to load picture %1").arg(fileName));
}

void KprocHostServices::loadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                                         int height)
{
    PictureLoader::loadImageToBitmap32(bitmap, fileName, width, height, true);
}
