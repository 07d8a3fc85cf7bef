// libFuzzer target: a mount table in the fstab format.
#include "platform/MountTable.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Whatever the table holds, every mount point taken from it is absolute.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray table(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& point : fstabMountPoints(table)) {
        if (!point.startsWith(QLatin1Char('/')))
            __builtin_trap();
    }
    return 0;
}
