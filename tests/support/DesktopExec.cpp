/*
 * Turns a desktop entry into an argument vector in two steps: value() finds a key's text and
 * undoes the string escapes, then arguments() splits an Exec text and undoes the quoting.
 * Backslashes are therefore consumed twice. If the file holds "\\$5" in quotes, value() gives
 * "\$5" and arguments() gives $5. Refused input yields nullopt, not a partial result.
 */
#include "DesktopExec.h"

#include <QString>

namespace DesktopExec {

namespace {

// One pass from left to right, so a backslash that came out of an escape starts no new one: two
// backslashes and an n give one backslash and an n, not a newline.
QString unescaped(const QString& raw)
{
    QString out;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            // An unknown escape keeps its backslash, because \" or \$ may belong to the quoting
            // that arguments() undoes later.
            out += QLatin1Char('\\');
            out += next;
        }
    }
    return out;
}

bool isReserved(QChar c)
{
    return QStringLiteral(" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// "%%" becomes "%"; any other "%" is refused.
std::optional<QString> withoutFieldCodes(const QString& argument)
{
    QString out;
    for (int i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%')) {
            out += argument[i];
            continue;
        }
        // "100%%" passes as "100%", while "%f" or a single "%" at the end is refused.
        if (i + 1 == argument.size() || argument[i + 1] != QLatin1Char('%'))
            return std::nullopt;
        out += QLatin1Char('%');
        ++i;
    }
    return out;
}

} // namespace

std::optional<QString> value(const QByteArray& file, const QString& key)
{
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // The first match wins. Trimming comes before unescaping, so a \s at either end survives
        // as a space.
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key)
            return unescaped(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QStringList> arguments(const QString& exec)
{
    QStringList args;
    QString current;
    bool inArgument = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
            continue;
        }
        // Set for a quote too, so that "" counts as an argument although it adds no text.
        inArgument = true;
        if (c != QLatin1Char('"')) {
            if (isReserved(c))
                return std::nullopt;
            current += c;
            continue;
        }
        // A quoted part: up to the closing quote.
        for (++i;; ++i) {
            if (i == exec.size())
                return std::nullopt;
            const QChar q = exec[i];
            if (q == QLatin1Char('"'))
                break;
            if (q == QLatin1Char('$') || q == QLatin1Char('`'))
                return std::nullopt;
            if (q == QLatin1Char('\\')) {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i + 1]))
                    return std::nullopt;
                current += exec[++i];
                continue;
            }
            current += q;
        }
    }
    if (inArgument)
        args << current;
    // Percent signs are looked at after the quotes are gone, so quoting does not protect them.
    QStringList result;
    for (const QString& a : args) {
        const auto plain = withoutFieldCodes(a);
        if (!plain)
            return std::nullopt;
        result << *plain;
    }
    return result;
}

} // namespace DesktopExec
