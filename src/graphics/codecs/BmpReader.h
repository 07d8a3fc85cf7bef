#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

class Bitmap32;
class QString;
struct PictureError;

// Reads Windows bitmap files: 1, 4 and 8 bits with a palette, RLE4, RLE8,
// 16 bits (5-5-5 or bit fields), 24 and 32 bits (plain or bit fields), stored
// bottom-up or top-down, with any of the core, info and V2 to V5 headers.
// Never reads outside the data it is given, whatever the data.
class BmpReader
{
public:
    struct Info
    {
        int width = 0;
        int height = 0; // always positive
        int bitCount = 0;
        uint32_t compression = 0;
        bool topDown = false;
        // The colour masks that 16- and 32-bit pixels are read with.
        uint32_t redMask = 0;
        uint32_t greenMask = 0;
        uint32_t blueMask = 0;
        // Bytes from the file's start that read() needs to succeed: the
        // whole pixel array, or for run-length pictures only the headers.
        uint64_t requiredSize = 0;
    };

    // The header alone, for the bit depth and size of a file.
    static std::optional<Info> readInfo(const uint8_t* data, size_t size);
    // On failure returns false and leaves out as it was.
    // A picture over PictureBudget is refused, the reason told in error.
    static bool read(const uint8_t* data, size_t size, Bitmap32& out,
                     PictureError* error = nullptr);
    static bool readFile(const QString& fileName, Bitmap32& out, PictureError* error = nullptr);
};
