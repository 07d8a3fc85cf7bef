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

    Bitmap32* createBitmap() override;
    void freeObject(Bitmap32* object) override;
    void loadBitmap(Bitmap32& bitmap, const QString& fileName) override;
    void loadBitmapScaled(Bitmap32& bitmap, const QString& fileName, int width,
                          int height) override;

    const KProcHost* host() const { return &m_host; }

private:
    KProcHost m_host;
};
