#include "common/ExtractField.h"

QString extractField(const QString& text, int n, const QString& separators)
{
    if (n < 1 || text.isEmpty())
        return {};
    int field = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!separators.contains(text[i]))
            continue;
        if (field == n)
            return text.mid(start, i - start);
        ++field;
        start = i + 1;
    }
    return field == n ? text.mid(start) : QString();
}
