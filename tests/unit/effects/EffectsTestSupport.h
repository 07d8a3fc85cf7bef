#pragma once

#include "effects/TKProcClass.h"

#include <QString>
#include <kproc.h>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Hands the host services to libkproc for the life of the object, as the
// main window does, so that modules can reach the bitmaps.
class HostServicesInstalled
{
public:
    HostServicesInstalled() { InitClass(m_host.host()); }
    ~HostServicesInstalled() { InitClass(nullptr); }

private:
    TKProcClass m_host;
};

inline QString testModule(const QString& name)
{
    return QStringLiteral(ZINTARA_BINARY_DIR "/test-modules/") + name + QStringLiteral(".zfp");
}

inline QString sampleModuleFolder()
{
    return QStringLiteral(ZINTARA_BINARY_DIR "/plugin/");
}
