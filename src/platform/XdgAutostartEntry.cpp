#include "platform/XdgAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Inside double quotes the launcher takes a backslash before these four
// as the character itself.
bool needsBackslash(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
           c == QLatin1Char('\\');
}

// One argument in double quotes; "%" doubled so that no launcher takes it
// for a field code such as %f.
QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (needsBackslash(c))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The escapes every string value of a desktop entry gets on reading,
// applied after the quoting above: a backslash of the quoting is written
// twice, a line break as "\n", so the value stays on its line.
QString escapedValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

XdgAutostartEntry::XdgAutostartEntry(const QString& folder) : m_folder(folder) {}

QString XdgAutostartEntry::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/");
}

QString XdgAutostartEntry::filePath() const
{
    return m_folder + QStringLiteral("Zintara.desktop");
}

bool XdgAutostartEntry::exists() const
{
    return QFile::exists(filePath());
}

QString XdgAutostartEntry::execValue(const QString& program, const QString& startSwitch)
{
    return escapedValue(quotedArgument(program) + QLatin1Char(' ') + startSwitch);
}

QByteArray XdgAutostartEntry::fileText(const QString& program, const QString& startSwitch)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Zintara\nExec=%1\n")
        .arg(execValue(program, startSwitch))
        .toUtf8();
}

void XdgAutostartEntry::write(const QString& program, const QString& startSwitch)
{
    if (!QDir().mkpath(m_folder))
        return;
    // A desktop reading the folder at this moment sees the old file or the
    // new one, never half of one.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(fileText(program, startSwitch));
    file.commit();
}

void XdgAutostartEntry::remove()
{
    QFile::remove(filePath());
}
