#pragma once

#include <QString>

class Bitmap32;

// The host services the image-processing library may call at any time while
// the program runs. The order of the operations is part of the contract.
class HostServices
{
public:
    virtual ~HostServices() = default;
    // The caller owns the result and releases it with FreeObject.
    virtual Bitmap32* CreateBitmap() = 0;
    virtual void FreeObject(Bitmap32* object) = 0;
    // Throws ZintaraError when the file cannot be loaded.
    virtual void LoadBitmap(Bitmap32& bitmap, const QString& fileName) = 0;
    // A failure leaves the bitmap as it was and is not reported.
    virtual void LoadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                                  int height) = 0;
};
