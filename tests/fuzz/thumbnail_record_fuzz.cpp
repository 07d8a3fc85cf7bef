// libFuzzer target: a "thumbs.tdb" record read back for painting, on
// arbitrary bytes; what decodes must encode to the same bytes.
#include "thumbnails/ThumbnailCache.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto image = ThumbnailCache::decode(data, size);
    if (!image)
        return 0;
    const QByteArray again = ThumbnailCache::encode(*image);
    if (size_t(again.size()) != size || std::memcmp(again.constData(), data, size) != 0)
        __builtin_trap();
    return 0;
}
