#include "common/XorText.h"

QByteArray xorText(const QByteArray& text, const QByteArray& key)
{
    QByteArray out(text);
    if (key.isEmpty())
        return out;
    qsizetype k = 0;
    for (char& c : out) {
        c = char(uchar(c) ^ uchar(key[k]));
        if (++k == key.size())
            k = 0;
    }
    return out;
}
