// A test module whose procs misbehave the ways real modules do: crash, abort,
// throw, never return, write past their target. "Fine" inverts the source,
// "Resize" gives the target a size of its own, "Count" fills the target with
// how many runs this process has made (so a caller can tell a result that
// was run from one that was kept), "Slow" takes 400 ms and then inverts. Built with
// FAULTY_CRASH_ON_LOAD it crashes in GetInfo, while being loaded; with
// FAULTY_SPIN_ON_LOAD it never returns from there.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <zfplugin.h>

namespace {

const char* const names[] = {"Fine",    "Segfault", "Abort", "Throw", "Loop",
                             "Overrun", "Resize",   "Count", "Slow"};
constexpr int32_t procCount = 9;
uint32_t runsMade = 0;

void invert(TInvokeRecord* record)
{
    KProcBitmapMatchSize(record->Source, record->Target);
    const int32_t w = KProcBitmapWidth(record->Source);
    const int32_t h = KProcBitmapHeight(record->Source);
    const uint32_t* from = KProcBitmapBits(record->Source);
    uint32_t* to = KProcBitmapBits(record->Target);
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
        to[i] = from[i] ^ 0x00FFFFFFu;
}

} // namespace

extern "C" {

ZFP_EXPORT int32_t GetProcCount(void)
{
    return procCount;
}

ZFP_EXPORT void GetProcName(int32_t index, char* name)
{
    if (index >= 0 && index < procCount)
        ZfpCopyText(name, names[index]);
}

ZFP_EXPORT void GetProcGroup(int32_t, char* group)
{
    ZfpCopyText(group, "Faulty");
}

ZFP_EXPORT void GetParamsLength(int32_t, int32_t* length)
{
    *length = 0;
}

ZFP_EXPORT void GetParams(int32_t, char*) {}

ZFP_EXPORT void InvokeProc(int32_t index, TInvokeRecord* record)
{
    switch (index) {
    case 0:
        invert(record);
        break;
    case 1: {
        volatile uint32_t* nowhere = nullptr;
        *nowhere = 1;
        break;
    }
    case 2:
        std::abort();
    case 3:
        throw std::runtime_error("boom");
    case 4: {
        volatile int spin = 0;
        for (;;)
            spin = spin + 1;
    }
    case 5: {
        // The classic mistake: the entry's recorded size taken for the
        // target's, which is only a thumbnail.
        uint32_t* to = KProcBitmapBits(record->Target);
        const size_t count = size_t(record->ImageWidth) * size_t(record->ImageHeight);
        for (size_t i = 0; i < count; ++i)
            reinterpret_cast<volatile uint32_t*>(to)[i] = 0xFFFFFFFFu;
        break;
    }
    case 6: {
        const int32_t w = KProcBitmapWidth(record->Source) * 2;
        const int32_t h = KProcBitmapHeight(record->Source) + 1;
        KProcBitmapSetSize(record->Target, w, h);
        uint32_t* to = KProcBitmapBits(record->Target);
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
            to[i] = 0xFF112233u;
        break;
    }
    case 7: {
        ++runsMade;
        KProcBitmapMatchSize(record->Source, record->Target);
        uint32_t* to = KProcBitmapBits(record->Target);
        const size_t count =
            size_t(KProcBitmapWidth(record->Target)) * size_t(KProcBitmapHeight(record->Target));
        for (size_t i = 0; i < count; ++i)
            to[i] = 0xFF000000u | runsMade;
        break;
    }
    case 8:
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        invert(record);
        break;
    default:
        break;
    }
}

ZFP_EXPORT void GetInfo(char* title, char* subtitle, char* text, int32_t* requiredVersion)
{
#ifdef FAULTY_CRASH_ON_LOAD
    volatile char* nowhere = nullptr;
    *nowhere = 1;
#endif
#ifdef FAULTY_SPIN_ON_LOAD
    volatile int spin = 0;
    for (;;)
        spin = spin + 1;
#endif
    ZfpCopyText(title, "Faulty");
    ZfpCopyText(subtitle, "Misbehaves on purpose");
    ZfpCopyText(text, "");
    *requiredVersion = GetKProcVersion();
}
}
