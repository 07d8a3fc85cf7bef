#pragma once

#include <QByteArray>

class Bitmap32;

// Encodes a bitmap as a baseline JPEG (alpha dropped). The program itself
// writes bitmaps only; tests and benchmarks make their JPEG pictures here.
class JpegEncoder
{
public:
    // Empty on failure.
    static QByteArray encode(const Bitmap32& bitmap, int quality);
};
