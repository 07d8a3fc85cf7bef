#pragma once

#include <QByteArray>

class Bitmap32;
class QString;

// Writes uncompressed 32-bit Windows bitmaps (info header, bottom-up rows),
// the form every desktop and viewer reads.
class BmpWriter
{
public:
    // The file is replaced only once the whole picture is written, so a full
    // disk never leaves a truncated wallpaper behind. error, when given,
    // receives the system's reason for a failure.
    static bool writeFile(const Bitmap32& bitmap, const QString& fileName,
                          QString* error = nullptr);
    static QByteArray header(const Bitmap32& bitmap);
};
