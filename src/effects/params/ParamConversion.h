#pragma once

#include <QString>
#include <cstdint>

// The text conversions of effect parameters. They accept what the value
// texts of saved lists contain and never read past the text.

// Optional leading spaces and sign, then decimal digits, or hexadecimal
// digits after "$", "x" or "0x" (either case). Decimal values must fit 32
// bits; up to eight hexadecimal digits are taken as the 32-bit pattern.
// False, with value untouched, when the text does not convert.
bool textToInt(const QString& text, int32_t& value);

// Optional surrounding spaces and sign, digits with the given decimal
// separator, an optional exponent after "E" or "e". False when the text does
// not convert or the value does not fit a double.
bool textToFloat(const QString& text, const QString& decimalSeparator, double& value);

// The shortest text with at most 15 significant digits; exponent form
// ("1.5E-7", "1E20") below 0.00001 and from 1E15 on.
QString floatToText(double value, const QString& decimalSeparator);

// ASCII letters compared without regard to case, everything else exactly.
bool sameTextAscii(const QString& a, const QString& b);

QString systemDecimalSeparator();
