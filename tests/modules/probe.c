/* A test module that records what the host hands it. Built in several
 * variants: PROBE_OMIT_<export> leaves one export out, PROBE_VERSION_OFFSET
 * raises the library version it asks for. */
#define _GNU_SOURCE
#include "probe.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef PROBE_VERSION_OFFSET
#define PROBE_VERSION_OFFSET 0
#endif

/* Some variants leave out the exports that use these. */
#define PROBE_MAYBE_UNUSED __attribute__((unused))

PROBE_MAYBE_UNUSED static const char* const names[] = {"Probe", "NoParams", "Mix",
                                                       "mix",   NULL,       "Nul"};
PROBE_MAYBE_UNUSED static const char* const groups[] = {"Test", "Test", "Test",
                                                        "test", NULL,   "Test"};
/* The double default has no decimal separator, so it reads under any locale. */
static const char probeDefinition[] = "b:byte=7;f:boolean=true;p:percent=40;i:integer=-5;"
                                      "c:color=$FF;d:double=25E-1;s:string=a=b;n:file=/tmp/x;";
static const char nulDefinition[] = "x:byte=1;\0y:byte=2;";
enum
{
    ProcCount = 6,
    LongProc = 4
};

static ProbeRecord last;

ZFP_EXPORT void ProbeLastInvoke(ProbeRecord* out)
{
    *out = last;
}

/* The module runs in the effect host, so what it saw goes to a file in the
 * folder named by PROBE_RECORD, named after the module's own file (two
 * copies of the probe write two files), where a test reads it. */
PROBE_MAYBE_UNUSED static void publish(void)
{
    const char* folder = getenv("PROBE_RECORD");
    Dl_info self;
    if (!folder || !*folder || !dladdr((void*)&publish, &self) || !self.dli_fname)
        return;
    const char* name = strrchr(self.dli_fname, '/');
    name = name ? name + 1 : self.dli_fname;
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.record", folder, name);
    FILE* file = fopen(path, "wb");
    if (!file)
        return;
    fwrite(&last, sizeof last, 1, file);
    fclose(file);
}

PROBE_MAYBE_UNUSED static void longText(char* buffer, char c)
{
    /* All 255 characters and no terminator. */
    memset(buffer, c, ZFP_TEXT_BUFFER - 1);
}

#ifndef PROBE_OMIT_GetProcCount
ZFP_EXPORT int32_t GetProcCount(void)
{
    return ProcCount;
}
#endif

#ifndef PROBE_OMIT_GetProcName
ZFP_EXPORT void GetProcName(int32_t index, char* name)
{
    if (index == LongProc)
        longText(name, 'N');
    else if (index >= 0 && index < ProcCount)
        ZfpCopyText(name, names[index]);
}
#endif

#ifndef PROBE_OMIT_GetProcGroup
ZFP_EXPORT void GetProcGroup(int32_t index, char* group)
{
    if (index == LongProc)
        longText(group, 'G');
    else if (index >= 0 && index < ProcCount)
        ZfpCopyText(group, groups[index]);
}
#endif

PROBE_MAYBE_UNUSED static const char* definitionOf(int32_t index, int32_t* length)
{
    switch (index) {
    case 0:
        *length = (int32_t)strlen(probeDefinition);
        return probeDefinition;
    case 5:
        *length = (int32_t)sizeof nulDefinition - 1;
        return nulDefinition;
    default:
        *length = 0;
        return "";
    }
}

#ifndef PROBE_OMIT_GetParamsLength
ZFP_EXPORT void GetParamsLength(int32_t index, int32_t* length)
{
    definitionOf(index, length);
}
#endif

#ifndef PROBE_OMIT_GetParams
ZFP_EXPORT void GetParams(int32_t index, char* definition)
{
    int32_t length;
    const char* text = definitionOf(index, &length);
    memcpy(definition, text, (size_t)length);
}
#endif

PROBE_MAYBE_UNUSED static void copyText(char* to, size_t size, const char* from)
{
    strncpy(to, from ? from : "(null)", size - 1);
    to[size - 1] = '\0';
}

#ifndef PROBE_OMIT_InvokeProc
ZFP_EXPORT void InvokeProc(int32_t index, TInvokeRecord* record)
{
    memset(&last, 0, sizeof last);
    last.calls = 1;
    last.index = index;
    last.imageWidth = record->ImageWidth;
    last.imageHeight = record->ImageHeight;
    last.sourceWidth = KProcBitmapWidth(record->Source);
    last.sourceHeight = KProcBitmapHeight(record->Source);
    last.targetWidth = KProcBitmapWidth(record->Target);
    last.targetHeight = KProcBitmapHeight(record->Target);
    last.blockWasNull = record->ParamBlock == NULL;
    if (index == 0 && record->ParamBlock) {
        last.b = ZfpParamByte(record, 0);
        last.f = ZfpParamByte(record, 1);
        last.p = ZfpParamByte(record, 2);
        last.i = ZfpParamInteger(record, 3);
        last.c = ZfpParamInteger(record, 4);
        last.d = ZfpParamDouble(record, 5);
        copyText(last.s, sizeof last.s, ZfpParamString(record, 6));
        copyText(last.n, sizeof last.n, ZfpParamString(record, 7));
    }
    /* The target shows the source inverted, so a caller can see it ran. */
    const int32_t w = last.sourceWidth < last.targetWidth ? last.sourceWidth : last.targetWidth;
    const int32_t h = last.sourceHeight < last.targetHeight ? last.sourceHeight : last.targetHeight;
    const uint32_t* src = KProcBitmapBits(record->Source);
    uint32_t* dst = KProcBitmapBits(record->Target);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            dst[(size_t)y * last.targetWidth + x] =
                src[(size_t)y * last.sourceWidth + x] ^ 0x00FFFFFFu;
    publish();
}
#endif

#ifndef PROBE_OMIT_GetInfo
ZFP_EXPORT void GetInfo(char* title, char* subtitle, char* text, int32_t* requiredVersion)
{
    ZfpCopyText(title, "Probe title");
    ZfpCopyText(subtitle, "Probe subtitle");
    ZfpCopyText(text, "Records what it is given");
    *requiredVersion = GetKProcVersion() + PROBE_VERSION_OFFSET;
}
#endif
