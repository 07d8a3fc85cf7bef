#pragma once

#include <QString>

// Field n (counting from 1) of text, where every character of separators ends
// a field. Adjacent separators give an empty field, the last field runs to the
// end, nothing is trimmed; n below 1 or past the last field gives "".
QString extractField(const QString& text, int n, const QString& separators);
