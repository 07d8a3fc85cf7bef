/*
 * Runs one proc of a loaded module on a source and a target bitmap. Both entry points end in the
 * same helper, which fills the invoke record; they differ in whether the parameter block is built
 * from texts or from ready bytes.
 */
#include "effects/host/ModuleRun.h"

#include "common/ZintaraError.h"
#include "effects/host/EffectModule.h"
#include "effects/params/EffectParamList.h"
#include "graphics/Bitmap32.h"

#include <memory>
#include <zfplugin.h>

namespace {

KProcBitmap* asKProc(Bitmap32& bitmap)
{
    return reinterpret_cast<KProcBitmap*>(&bitmap);
}

void invoke(const EffectModule& module, int32_t index, void* const* block, Bitmap32& source,
            Bitmap32& target, int32_t width, int32_t height)
{
    // Value-initialised, so a field not set below is zero.
    TInvokeRecord record{};
    record.ImageWidth = width;
    record.ImageHeight = height;
    record.Source = asKProc(source);
    record.Target = asKProc(target);
    record.ParamBlock = block;
    module.invokeProc(index, &record);
}

} // namespace

void runModuleProc(const EffectModule& module, Bitmap32& source, Bitmap32& target,
                   const QString& procName, const QString& values, const QString& decimalSeparator,
                   int32_t width, int32_t height)
{
    const int32_t index = module.procIndex(procName);
    if (index < 0)
        throw ZintaraError(QStringLiteral("Can't locate ") + procName +
                           QStringLiteral(" proc in ") + module.name());
    // This list owns the storage the block points into, so it must live until invoke returns.
    // Defaults are loaded before values because loadDefinition clears the list.
    EffectParamList params(decimalSeparator);
    params.loadDefinition(module.paramDefinition(index));
    params.loadValues(values);
    const std::unique_ptr<void*[]> block = params.buildBlock();
    invoke(module, index, block.get(), source, target, width, height);
}

void invokeModuleProc(const EffectModule& module, int32_t index,
                      const std::vector<QByteArray>& values, Bitmap32& source, Bitmap32& target,
                      int32_t width, int32_t height)
{
    // The copies share their bytes with the caller's until the non-const data() below detaches
    // them, so a module that writes to its parameters leaves the caller's values unchanged.
    std::vector<QByteArray> storage = values;
    std::unique_ptr<void*[]> block;
    if (!storage.empty()) {
        block = std::make_unique<void*[]>(storage.size());
        for (size_t i = 0; i < storage.size(); ++i)
            block[i] = storage[i].isEmpty() ? nullptr : storage[i].data();
    }
    invoke(module, index, block.get(), source, target, width, height);
}
