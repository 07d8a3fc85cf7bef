#pragma once

#include <cstdint>

// How large a picture we agree to decode: its 32-bit frame may take at most
// a quarter of the machine's memory, and never more than 1 GiB (16384 x
// 16384 pixels). A forged header claiming a vast picture is refused before
// anything is allocated, instead of ending in the system's out-of-memory
// killer once the effect and the resize add their copies.
namespace PictureBudget {

// The environment variable ZINTARA_PICTURE_BUDGET_MB lowers it.
uint64_t frameBytes();
// True when a width x height frame fits within budget bytes.
bool fits(uint64_t width, uint64_t height, uint64_t budget);
// fits() with frameBytes(); a refusal is logged with the sizes.
bool allows(uint64_t width, uint64_t height);

} // namespace PictureBudget
