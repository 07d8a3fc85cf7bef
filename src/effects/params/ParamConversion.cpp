/*
 * Converts parameter values between text and numbers. The two readers check the whole text, return
 * false for anything malformed or out of range, and write the output only on success, so callers
 * choose their own fallback. Decimal separators are passed in; only systemDecimalSeparator
 * consults the locale.
 */
#include "effects/params/ParamConversion.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

char16_t asciiLower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

} // namespace

// Accepts leading spaces, one sign and a "$", "x" or "0x" prefix for hexadecimal. Trailing spaces
// make it fail, since everything after the prefix must be a digit.
bool textToInt(const QString& text, int32_t& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');

    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') ||
                  text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // At least one digit has to follow, so an empty text, "-" and "0x" are refused.
    if (i >= n)
        return false;

    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit =
            hex ? hexDigit(text[i]) : (isDigit(text[i]) ? text[i].unicode() - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + uint64_t(digit);
        // Checked after each digit, which also keeps the 64-bit magnitude from overflowing.
        // Decimal stops at 2147483647, or 2147483648 after a minus; hexadecimal may use all 32
        // bits, so "$FFFFFFFF" gives -1.
        const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
        if (magnitude > limit)
            return false;
    }
    const auto bits = uint32_t(magnitude);
    // Negated as unsigned, because 2147483648 has no positive int32_t form to negate.
    value = int32_t(negative ? 0u - bits : bits);
    return true;
}

bool textToFloat(const QString& text, const QString& decimalSeparator, double& value)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    while (n > i && text[n - 1] == QLatin1Char(' '))
        --n;

    // Rebuilt in the form from_chars reads, whatever the separator.
    std::string plain;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            plain += '-';
        ++i;
    }
    int digits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits)
        plain += char(text[i].unicode());
    // The empty check matters: every text starts with an empty separator, which would insert a
    // point that is not there.
    if (!decimalSeparator.isEmpty() &&
        QStringView(text).sliced(i, n - i).startsWith(decimalSeparator)) {
        plain += '.';
        for (i += decimalSeparator.size(); i < n && isDigit(text[i]); ++i, ++digits)
            plain += char(text[i].unicode());
    }
    // Digits on both sides count together, so with a comma "5," and ",5" pass but "," alone does
    // not.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            plain += char(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i, ++exponentDigits)
            plain += char(text[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    if (i != n)
        return false;

    double parsed = 0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    // The sign is taken off here and put back at the end. The earlier digit check guarantees that
    // plain is not empty.
    if (*first == '-')
        ++first;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // Refuses numbers beyond the range of a double, such as 1e999.
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = plain.front() == '-' ? -parsed : parsed;
    return true;
}

QString floatToText(double value, const QString& decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also catches negative zero, which would otherwise be written with a minus.
    if (value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde[+-]x: fifteen significant digits, correctly rounded.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const auto ePos = scientific.find('e');
    // Drops the point at index 1, so 1234.5 leaves the digits "12345", once trailing zeros are
    // stripped, and the exponent 3.
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out = value < 0 ? QStringLiteral("-") : QString();
    const auto number = [](const std::string& s) {
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    };
    // Very large and very small numbers get an exponent: 1e15 becomes "1E15" and 0.000001 becomes
    // "1E-6", while 0.00001 is still written out.
    if (exponent >= 15 || exponent < -5) {
        out += number(digits.substr(0, 1));
        if (digits.size() > 1)
            out += decimalSeparator + number(digits.substr(1));
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        // Count of digits before the separator. 1200 has digits "12" and needs four, so two zeros
        // are appended; 1234.5 is split after the fourth digit.
        const auto whole = size_t(exponent) + 1;
        if (digits.size() <= whole) {
            out += number(digits) + QString(qsizetype(whole - digits.size()), QLatin1Char('0'));
        } else {
            out +=
                number(digits.substr(0, whole)) + decimalSeparator + number(digits.substr(whole));
        }
    } else {
        // 0.05 has exponent -2, so one zero goes between the separator and the "5".
        out += QLatin1Char('0') + decimalSeparator + QString(-exponent - 1, QLatin1Char('0')) +
               number(digits);
    }
    return out;
}

// Folds only A to Z; other letters must match exactly.
bool sameTextAscii(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

QString systemDecimalSeparator()
{
    return QLocale::system().decimalPoint();
}
