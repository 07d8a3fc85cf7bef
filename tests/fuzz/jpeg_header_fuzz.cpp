// libFuzzer target: JPEG headers, the reduced-scale choice, and the decode
// of pictures small enough to decode quickly.
#include "graphics/Bitmap32.h"
#include "graphics/JpegDecoder.h"
#include "graphics/PictureLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JpegDecoder decoder;
    if (!decoder.openMemory(data, size))
        return 0;
    const int w = decoder.width();
    const int h = decoder.height();
    if (w <= 0 || h <= 0)
        __builtin_trap();
    const int scale = PictureLoader::chooseJpegScale(w, h, 185, 136);
    decoder.setScale(scale);
    if (int64_t(w) * h > 4 * 1024 * 1024)
        return 0;
    Bitmap32 bitmap(1, 1);
    if (decoder.decode(bitmap) &&
        (bitmap.width() != decoder.scaledWidth() || bitmap.height() != decoder.scaledHeight()))
        __builtin_trap();
    return 0;
}
