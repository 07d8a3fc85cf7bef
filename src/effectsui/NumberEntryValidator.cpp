/*
 * Sorts the text of a number box into acceptable, unfinished or impossible. validate hands the
 * text to stateOf, which asks textToFloat first and walks the text itself only when that refuses
 * it. The walk moves one index past spaces, sign, digits, separator, exponent and trailing spaces,
 * and anything that stops it before the end makes the text Invalid.
 */
#include "effectsui/NumberEntryValidator.h"

#include "effects/params/ParamConversion.h"

NumberEntryValidator::NumberEntryValidator(const QString& decimalSeparator, QObject* parent)
    : QValidator(parent), m_decimalSeparator(decimalSeparator)
{}

QValidator::State NumberEntryValidator::validate(QString& text, int&) const
{
    return stateOf(text);
}

QValidator::State NumberEntryValidator::stateOf(const QString& text) const
{
    double value = 0;
    if (textToFloat(text, m_decimalSeparator, value))
        return Acceptable;
    // Otherwise: is it the start of the form textToFloat reads?
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Digits on both sides of the separator count together, because an exponent is read only after
    // at least one. With a point as separator, the walk gets through ".5E" but stops at the E of
    // "E5".
    int digits = 0;
    for (; i < n && isDigit(text[i]); ++i)
        ++digits;
    const QStringView rest = QStringView(text).sliced(i);
    if (!m_decimalSeparator.isEmpty()) {
        if (rest.startsWith(m_decimalSeparator)) {
            for (i += m_decimalSeparator.size(); i < n && isDigit(text[i]); ++i)
                ++digits;
        } else if (QStringView(m_decimalSeparator).startsWith(rest) && !rest.isEmpty()) {
            return Intermediate; // half of a separator of several characters
        }
    }
    if (digits > 0 && i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            ++i;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    return i == n ? Intermediate : Invalid;
}

QString NumberEntryValidator::hint() const
{
    return tr("A number, such as 2%15 or -1E-3").arg(m_decimalSeparator);
}
