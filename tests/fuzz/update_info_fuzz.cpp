// libFuzzer target: the update information text a server sends.
#include "common/ZintaraError.h"
#include "online/UpdateInformation.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Whatever the text holds, it gives an answer or the conversion error; a
// newer release always ends in the question, and its message has no more
// lines than a box shows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const UpdateAnswer answer = readUpdateInformation(text);
        if (answer.newer && !answer.message.endsWith(QStringLiteral("a new version ?")))
            __builtin_trap();
        if (answer.message.count(u'\r') > maxInlineNoteLines + 4)
            __builtin_trap();
    } catch (const ZintaraError&) {
    }
    return 0;
}
