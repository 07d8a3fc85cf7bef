// libFuzzer target: // libFuzzer target: WebP (lossy, lossless, extended, animated) headers and,
// for pictures small enough to headers and decodes (see CodecFuzz.h).
#include "CodecFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzCodec(PictureFormat::WebP, data, size);
}
