#pragma once

#include "effects/host/HostServices.h"

#include <kproc.h>

// The host-services object handed to libkproc. It has no state of its own;
// host() is the C view of it that crosses the library boundary.
class KprocHostServices : public HostServices
{
public:
    KprocHostServices();
    KprocHostServices(const KprocHostServices&) = delete;
    KprocHostServices& operator=(const KprocHostServices&) = delete;

    Bitmap32* CreateBitmap() override;
    void FreeObject(Bitmap32* object) override;
    void LoadBitmap(Bitmap32& bitmap, const QString& fileName) override;
    void LoadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                          int height) override;

    const KProcHost* host() const { return &m_host; }

private:
    KProcHost m_host;
};
