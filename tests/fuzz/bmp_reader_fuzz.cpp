// libFuzzer target: the Windows bitmap reader on arbitrary bytes.
#include "graphics/Bitmap32.h"
#include "graphics/BmpReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto info = BmpReader::readInfo(data, size);
    Bitmap32 bitmap(1, 1);
    const bool ok = BmpReader::read(data, size, bitmap);
    // A successful read has the size the header announced.
    if (ok && info && (bitmap.width() != info->width || bitmap.height() != info->height))
        __builtin_trap();
    if (!ok && bitmap.width() != 1)
        __builtin_trap();
    return 0;
}
