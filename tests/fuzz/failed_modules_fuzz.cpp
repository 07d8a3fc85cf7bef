// libFuzzer target: the record of effect modules that failed to load.
#include "effects/FailedModules.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Whatever the record holds, each entry it yields has a path and a size, and
// writing the entries out reads back as the same entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<FailedModules::Entry> entries = FailedModules::parse(text);
    for (const FailedModules::Entry& entry : entries) {
        if (entry.path.isEmpty() || entry.size < 0)
            __builtin_trap();
    }
    if (FailedModules::parse(FailedModules::format(entries)) != entries)
        __builtin_trap();
    return 0;
}
