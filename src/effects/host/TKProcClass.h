#pragma once

#include "effects/host/TSharedClass.h"

#include <kproc.h>

// The host-services object handed to libkproc. It has no state of its own;
// host() is the C view of it that crosses the library boundary.
class TKProcClass : public TSharedClass
{
public:
    TKProcClass();
    TKProcClass(const TKProcClass&) = delete;
    TKProcClass& operator=(const TKProcClass&) = delete;

    Bitmap32* CreateBitmap() override;
    void FreeObject(Bitmap32* object) override;
    void LoadBitmap(Bitmap32& bitmap, const QString& fileName) override;
    void LoadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                          int height) override;

    const KProcHost* host() const { return &m_host; }

private:
    KProcHost m_host;
};
