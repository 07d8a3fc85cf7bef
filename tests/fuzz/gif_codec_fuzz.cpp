// libFuzzer target: GIF headers and decodes (see CodecFuzz.h).
#include "CodecFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzCodec(PictureFormat::Gif, data, size);
}
