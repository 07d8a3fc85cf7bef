#pragma once

#include <cstdint>

struct PictureError;

// How large a picture we agree to decode: its 32-bit frame may take at most
// a quarter of the machine's memory, and never more than 1 GiB (16384 x
// 16384 pixels). A forged header claiming a vast picture is refused before
// anything is allocated, instead of ending in the system's out-of-memory
// killer once the effect and the resize add their copies.
//
// A decoder's own buffers count too: a progressive JPEG's coefficients, a
// JPEG XL's planes of floats, a TIFF's decoded strip. What a decode holds at
// once (the frames it fills and turns, and the library's working memory)
// must fit the same budget, so that a small file cannot take the machine's
// memory while its frame alone would pass.
namespace PictureBudget {

// The environment variable ZINTARA_PICTURE_BUDGET_MB lowers it.
uint64_t frameBytes();
// True when a width x height frame fits within budget bytes.
bool fits(uint64_t width, uint64_t height, uint64_t budget);
// fits() with frameBytes(); a refusal is logged with the sizes and, when
// error is given, told in it ("Picture refused: ...").
bool allows(uint64_t width, uint64_t height, PictureError* error = nullptr);
// A decode of a width x height picture that holds `frames` frames of it at
// once and needs workBytes more of its library's memory: the frame must
// fit, and so must everything held. A decode that streams its rows away
// (frames 0) holds no frame, and only its working memory must fit. A
// refusal is logged with the sizes and told in error, as allows().
bool allowsDecode(uint64_t width, uint64_t height, uint64_t workBytes, unsigned frames = 1,
                  PictureError* error = nullptr);
// Bytes of one width x height frame (saturated, never wrapped round).
uint64_t frameOf(uint64_t width, uint64_t height);
// a * b, saturated: header fields multiplied must not wrap round.
uint64_t times(uint64_t a, uint64_t b);


} // namespace PictureBudget
