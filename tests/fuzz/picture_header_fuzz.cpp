// libFuzzer target: what the adding run reads from a bitmap's first bytes
// and its size must agree with a full read of the same file: both refuse
// it, or both give the same size.
#include "graphics/Bitmap32.h"
#include "graphics/codecs/BmpReader.h"
#include "graphics/codecs/PictureCodecs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto header = BmpCodec::readHead({data, size}, size);
    // A short run-length file may claim a huge picture that the full read
    // would fill; such claims are checked only up to the header.
    if (header && int64_t(header->width) * header->height > 16 * 1024 * 1024)
        return 0;
    Bitmap32 bitmap(1, 1);
    const bool read = BmpReader::read(data, size, bitmap);
    if (read != header.has_value())
        __builtin_trap();
    if (read && (bitmap.width() != header->width || bitmap.height() != header->height))
        __builtin_trap();
    return 0;
}
