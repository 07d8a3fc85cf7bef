// libFuzzer target: JPEG headers, the reduced-scale choice, the decode of
// pictures small enough to decode quickly, and the same pictures resampled
// while they are decoded, which must give the whole decode's resize.
#include "graphics/Bitmap32.h"
#include "graphics/codecs/JpegDecoder.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"
#include "graphics/StreamedResampler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void streamedMatchesWhole(const uint8_t* data, size_t size, int w, int h)
{
    JpegDecoder whole, streamed;
    if (!whole.openMemory(data, size) || !streamed.openMemory(data, size))
        __builtin_trap();
    // Target size and filter from the data, so the fuzzer explores them too.
    const int tw = std::max(1, w * (1 + data[size - 1] % 5) / 4);
    const int th = std::max(1, h * (1 + data[size / 2] % 5) / 4);
    const int filter = int(size % 7);
    Bitmap32 full;
    const bool wholeOk = whole.decode(full);
    Bitmap32 out(tw, th);
    const auto read = [&](uint32_t* const* rows, int count) {
        return streamed.readRows(rows, count);
    };
    const bool streamedOk = streamed.start() && StreamedResampler::stretch(w, h, read, out, filter);
    if (wholeOk != streamedOk)
        __builtin_trap();
    if (!wholeOk)
        return;
    Bitmap32 expected(tw, th);
    Resampler::stretch(full, expected, filter);
    if (std::memcmp(out.bits(), expected.bits(), expected.pixelCount() * 4) != 0)
        __builtin_trap();
}

} // namespace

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
    if (int64_t(w) * h <= 256 * 1024)
        streamedMatchesWhole(data, size, w, h);
    return 0;
}
