// libFuzzer target: the Windows bitmap reader on arbitrary bytes.
#include "graphics/Bitmap32.h"
#include "graphics/codecs/BmpReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto info = BmpReader::readInfo(data, size);
    // A short run-length file may claim up to 16384 x 16384 pixels, which the
    // reader honours; filling that much at every turn would only slow the
    // search, so such claims stop at the header here.
    if (info && int64_t(info->width) * info->height > 16 * 1024 * 1024)
        return 0;
    Bitmap32 bitmap(1, 1);
    const bool ok = BmpReader::read(data, size, bitmap);
    // A successful read has the size the header announced.
    if (ok && info && (bitmap.width() != info->width || bitmap.height() != info->height))
        __builtin_trap();
    if (!ok && bitmap.width() != 1)
        __builtin_trap();
    return 0;
}
