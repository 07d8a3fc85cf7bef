/* What the probe test module saw in its last InvokeProc. */
#ifndef ZINTARA_TEST_PROBE_H
#define ZINTARA_TEST_PROBE_H

#include <zfplugin.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ProbeRecord
{
    int32_t calls;
    int32_t index;
    int32_t imageWidth, imageHeight;
    int32_t sourceWidth, sourceHeight;
    int32_t targetWidth, targetHeight; /* on entry, before the probe writes */
    int32_t blockWasNull;
    uint8_t b, f, p;
    int32_t i, c;
    double d;
    char s[64];
    char n[64];
} ProbeRecord;

typedef void (*ProbeLastInvokeFn)(ProbeRecord* out);

#ifdef __cplusplus
}
#endif

#endif
