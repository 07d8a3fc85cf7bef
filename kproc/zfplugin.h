/* Zintara effect modules (*.zfp): everything a module author needs.
 *
 * A module is a shared object in the "plugin" folder beside the program that
 * exports the seven functions below with C linkage. It links against
 * libkproc.so and reaches the host's bitmaps through the KProcBitmap...
 * functions of kproc.h, which this header includes.
 *
 * Rules of the boundary:
 * - Integers are 32-bit signed. Texts are single-byte (UTF-8), NUL-terminated.
 * - The host allocates every buffer a module writes into: names, groups and
 *   info texts get 256 bytes (at most 255 characters and a NUL); the
 *   definition text gets exactly the length GetParamsLength reported, plus
 *   one byte the host fills itself.
 * - Procs are numbered from 0 to GetProcCount() - 1.
 * - Only the result of GetProcCount is used; the others report nothing.
 * - Everything runs on the host's main thread.
 */
#ifndef ZINTARA_ZFPLUGIN_H
#define ZINTARA_ZFPLUGIN_H

#include "kproc.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of every text buffer the host hands to GetProcName, GetProcGroup and
 * GetInfo, terminator included. */
#define ZFP_TEXT_BUFFER 256

/* The record whose address InvokeProc receives. On x86-64 its layout is
 * 4 + 4 + 8 + 8 + 8 bytes (20 bytes where pointers have 32 bits), no gaps:
 *
 *   offset 0   ImageWidth   width of the picture as the user's list records it;
 *                           Source may be smaller (a thumbnail or a preview),
 *                           so size-dependent parameters scale by
 *                           Source width / ImageWidth
 *   offset 4   ImageHeight  the same for the height
 *   offset 8   Source       the bitmap to read
 *   offset 16  Target       the bitmap to write. It may arrive with the size of
 *                           Source or empty or holding an older result: give it
 *                           the size you need before writing.
 *   offset 24  ParamBlock   one pointer per parameter of the proc, in the order
 *                           of its definition text, each to that parameter's
 *                           value (see ZfpParam... below); NULL when the proc
 *                           has no parameters.
 *
 * Every pointer in the record is valid only during the call. */
typedef struct TInvokeRecord
{
    int32_t ImageWidth;
    int32_t ImageHeight;
    KProcBitmap* Source;
    KProcBitmap* Target;
    void* const* ParamBlock;
} TInvokeRecord;

#ifdef __cplusplus
static_assert(offsetof(TInvokeRecord, ImageWidth) == 0, "TInvokeRecord layout");
static_assert(offsetof(TInvokeRecord, ImageHeight) == 4, "TInvokeRecord layout");
static_assert(offsetof(TInvokeRecord, Source) == 8, "TInvokeRecord layout");
static_assert(offsetof(TInvokeRecord, Target) == 8 + sizeof(void*), "TInvokeRecord layout");
static_assert(offsetof(TInvokeRecord, ParamBlock) == 8 + 2 * sizeof(void*), "TInvokeRecord layout");
static_assert(sizeof(TInvokeRecord) == 8 + 3 * sizeof(void*), "TInvokeRecord layout");
#else
_Static_assert(offsetof(TInvokeRecord, ImageWidth) == 0, "TInvokeRecord layout");
_Static_assert(offsetof(TInvokeRecord, ImageHeight) == 4, "TInvokeRecord layout");
_Static_assert(offsetof(TInvokeRecord, Source) == 8, "TInvokeRecord layout");
_Static_assert(offsetof(TInvokeRecord, Target) == 8 + sizeof(void*), "TInvokeRecord layout");
_Static_assert(offsetof(TInvokeRecord, ParamBlock) == 8 + 2 * sizeof(void*),
               "TInvokeRecord layout");
_Static_assert(sizeof(TInvokeRecord) == 8 + 3 * sizeof(void*), "TInvokeRecord layout");
#endif

/* The seven exports, as the host looks them up. */
#if defined(__GNUC__)
#define ZFP_EXPORT __attribute__((visibility("default")))
#else
#define ZFP_EXPORT
#endif

/* Number of procs. */
ZFP_EXPORT int32_t GetProcCount(void);
/* The proc's name into a 256-byte buffer. */
ZFP_EXPORT void GetProcName(int32_t index, char* name);
/* The proc's group into a 256-byte buffer; procs of one group are listed
 * together, whichever module they come from. */
ZFP_EXPORT void GetProcGroup(int32_t index, char* group);
/* Length in bytes of the proc's definition text, without terminator. */
ZFP_EXPORT void GetParamsLength(int32_t index, int32_t* length);
/* Exactly that many bytes of the definition text, for example
 * "Radius:double=2.5;Amount:percent=40;". Each entry is name ":" kind "="
 * default; kinds are byte, boolean, percent, integer, color, double, string
 * and file. A name must not contain ':', '=' or ';'. */
ZFP_EXPORT void GetParams(int32_t index, char* definition);
/* Runs the proc: reads record->Source, writes record->Target. */
ZFP_EXPORT void InvokeProc(int32_t index, TInvokeRecord* record);
/* Three 256-byte buffers (title, subtitle, description) and the lowest
 * library version (GetKProcVersion) the module works with. */
ZFP_EXPORT void GetInfo(char* title, char* subtitle, char* text, int32_t* requiredVersion);

typedef int32_t (*ZfpGetProcCount)(void);
typedef void (*ZfpGetProcText)(int32_t index, char* text);
typedef void (*ZfpGetParamsLength)(int32_t index, int32_t* length);
typedef void (*ZfpGetParams)(int32_t index, char* definition);
typedef void (*ZfpInvokeProc)(int32_t index, TInvokeRecord* record);
typedef void (*ZfpGetInfo)(char* title, char* subtitle, char* text, int32_t* requiredVersion);

/* Parameter values, by kind, at position i of the block:
 *   byte, percent  1 byte, unsigned (percent is not narrowed to 100)
 *   boolean        1 byte, 0 false, anything else true
 *   integer        4 bytes, signed
 *   color          4 bytes: red in the lowest byte, then green, then blue;
 *                  the highest byte is not part of the colour
 *   double         8 bytes, IEEE 754
 *   string, file   a NUL-terminated text */
static inline uint8_t ZfpParamByte(const TInvokeRecord* record, int i)
{
    return *(const uint8_t*)record->ParamBlock[i];
}

static inline int ZfpParamBoolean(const TInvokeRecord* record, int i)
{
    return *(const uint8_t*)record->ParamBlock[i] != 0;
}

static inline int32_t ZfpParamInteger(const TInvokeRecord* record, int i)
{
    int32_t value;
    memcpy(&value, record->ParamBlock[i], sizeof value);
    return value;
}

static inline double ZfpParamDouble(const TInvokeRecord* record, int i)
{
    double value;
    memcpy(&value, record->ParamBlock[i], sizeof value);
    return value;
}

static inline const char* ZfpParamString(const TInvokeRecord* record, int i)
{
    const char* text = (const char*)record->ParamBlock[i];
    return text ? text : "";
}

/* A colour parameter as a host pixel (0xAARRGGBB), fully opaque. */
static inline uint32_t ZfpColorToPixel(int32_t color)
{
    const uint32_t c = (uint32_t)color;
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

/* Copies text into one of the host's 256-byte buffers, cut to 255 bytes. */
static inline void ZfpCopyText(char* buffer, const char* text)
{
    size_t n = strlen(text);
    if (n > ZFP_TEXT_BUFFER - 1)
        n = ZFP_TEXT_BUFFER - 1;
    memcpy(buffer, text, n);
    buffer[n] = '\0';
}

#ifdef __cplusplus
}
#endif

#endif
