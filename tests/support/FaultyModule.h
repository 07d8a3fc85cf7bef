#pragma once

#include "effects/EffectHost.h"
#include "effects/PluginRegistry.h"

#include <chrono>
#include <kproc.h>
#include <memory>

// A registry holding the test module "faulty" (procs that crash, spin,
// count their runs...). A limit above zero gives each run that long, so
// that a spinning proc costs a test little.
inline std::unique_ptr<PluginRegistry>
faultyModuleRegistry(std::chrono::milliseconds runLimit = std::chrono::milliseconds(0))
{
    auto registry = std::make_unique<PluginRegistry>(GetKProcVersion());
    registry->add(QStringLiteral(ZINTARA_BINARY_DIR "/test-modules/faulty.zfp"));
    if (runLimit.count() > 0) {
        EffectHost::Limits limits;
        limits.invoke = runLimit;
        limits.perMegapixel = std::chrono::milliseconds(0);
        registry->effectHost().setLimits(limits);
    }
    return registry;
}
