#pragma once

#include <QString>

class Bitmap32;

// The host services the image-processing library may call at any time while
// the program runs. The order of the operations is part of the contract.
class HostServices
{
public:
    virtual ~HostServices() = default;
    // The caller owns the result and releases it with freeObject.
    virtual Bitmap32* createBitmap() = 0;
    virtual void freeObject(Bitmap32* object) = 0;
    // Throws ZintaraError when the file cannot be loaded.
    virtual void loadBitmap(Bitmap32& bitmap, const QString& fileName) = 0;
    // A failure leaves the bitmap as it was and is not reported.
    virtual void loadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                                  int height) = 0;
};
