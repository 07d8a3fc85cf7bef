// libFuzzer target: effect parameter definition texts, as modules report them.
#include "effects/params/EffectParamList.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// Whatever the text, the parameters it makes write a value text that reads
// back into the same definition's parameters unchanged, and every parameter
// hands the module a value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString definition =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(definition);
    const QString written = params.getValuesText();

    EffectParamList again(QStringLiteral("."));
    again.loadDefinition(definition);
    again.loadValues(written);
    if (again.count() != params.count() || again.getValuesText() != written)
        __builtin_trap();

    const auto block = params.buildBlock();
    if ((params.count() == 0) != (block == nullptr))
        __builtin_trap();
    for (int i = 0; i < params.count(); ++i) {
        if (!block[i] || block[i] != params.items(i)->data() || params.items(i)->dataSize() < 1)
            __builtin_trap();
    }
    return 0;
}
