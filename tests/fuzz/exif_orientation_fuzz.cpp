// libFuzzer target: the orientation read from an EXIF block is always one of
// EXIF's eight, and applying it moves every pixel of a picture somewhere on
// the sides swapsSides gives, none lost and none doubled.
#include "graphics/Bitmap32.h"
#include "graphics/codecs/PictureCodecs.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int orientation = Orientation::fromExif(std::span<const uint8_t>(data, size));
    if (orientation < 1 || orientation > 8)
        __builtin_trap();
    constexpr int w = 3, h = 2;
    Bitmap32 stored(w, h);
    for (int i = 0; i < w * h; ++i)
        stored.bits()[i] = uint32_t(i);
    const Bitmap32 shown = Orientation::applied(stored, orientation);
    const bool swapped = Orientation::swapsSides(orientation);
    if (shown.width() != (swapped ? h : w) || shown.height() != (swapped ? w : h))
        __builtin_trap();
    unsigned seen = 0;
    for (size_t i = 0; i < shown.pixelCount(); ++i) {
        const uint32_t value = shown.bits()[i];
        if (value >= uint32_t(w * h) || (seen & (1u << value)))
            __builtin_trap();
        seen |= 1u << value;
    }
    return 0;
}
