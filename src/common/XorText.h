#pragma once

#include <QByteArray>

// Scrambles a text with a key, and unscrambles it the same way: each byte is
// xored with the key's bytes in turn, the key starting again from its first
// byte after its last. The result is as long as text. An empty key leaves
// text as it is.
QByteArray xorText(const QByteArray& text, const QByteArray& key);
