// libFuzzer target: parameter value texts, as saved lists carry them.
#include "effects/params/EffectParamList.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// The first byte picks the decimal separator; the rest is the value text,
// applied to parameters of every kind, one name used twice. Whatever it
// holds, the values written afterwards read back to themselves.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString separator = data[0] & 1 ? QStringLiteral(",") : QStringLiteral(".");
    const QString values =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString definition =
        QStringLiteral("b:byte=1;f:boolean=0;p:percent=50;i:integer=-3;c:color=$FF;d:double=0;"
                       "s:string=x;n:file=/tmp/a;D:double=2;");

    EffectParamList params(separator);
    params.loadDefinition(definition);
    params.loadValues(values);
    const QString written = params.getValuesText();

    EffectParamList again(separator);
    again.loadDefinition(definition);
    again.loadValues(written);
    if (again.getValuesText() != written)
        __builtin_trap();
    for (int i = 0; i < params.count(); ++i) {
        const int expectedSize = params.items(i)->Kind() <= 3   ? 1
                                 : params.items(i)->Kind() <= 5 ? 4
                                 : params.items(i)->Kind() == 6 ? 8
                                                                : -1;
        if (expectedSize > 0 && params.items(i)->dataSize() != expectedSize)
            __builtin_trap();
    }
    return 0;
}
