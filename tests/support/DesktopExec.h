#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// What a desktop makes of a desktop entry, read strictly by the rules of
// the desktop-entry format, so that tests can run an entry's command
// without a shell, as a session would.
namespace DesktopExec {

// The value of key in the "[Desktop Entry]" group, string escapes (\s \n
// \t \r \\) undone; nullopt when the key is missing.
std::optional<QString> value(const QByteArray& file, const QString& key);

// The argument vector of an Exec value whose string escapes are undone.
// nullopt for anything a strict reader refuses: a reserved character
// outside quotes, an unknown escape or an unescaped "$" or "`" inside
// quotes, an open quote, a "%" that is not "%%" (this program writes no
// field codes).
std::optional<QStringList> arguments(const QString& exec);

} // namespace DesktopExec
