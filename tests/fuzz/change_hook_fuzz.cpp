// libFuzzer target: the "Run after each change" setting and the command
// line's verbs, any bytes.
#include "control/ChangeHook.h"
#include "control/ControlVerbs.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const std::optional<QStringList> words = splitCommandLine(text)) {
        if (words->isEmpty())
            __builtin_trap();
        expandFieldCodes(*words, {QStringLiteral("DP-1"), QStringLiteral("/f"), QStringLiteral("/o")});
    }
    const VerbParse parse = parseVerbs(text.split(QLatin1Char(' ')), QDir(QStringLiteral("/")));
    // Either a command, an error, or neither (a start) — never both.
    if (parse.command && !parse.error.isEmpty())
        __builtin_trap();
    return 0;
}
