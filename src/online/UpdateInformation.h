#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the update information text says, measured against our version.
struct UpdateAnswer
{
    bool newer = false;
    // The question to ask when newer (lines end in carriage returns);
    // otherwise the notice that there is nothing new.
    QString message;
};

// The version without dots, 2.8.3 -> 283.
inline constexpr qlonglong ownVersionNumber = 283;

// Lines ended by CR LF, LF or CR; a break at the very end starts no line.
QStringList splitLines(const QString& text);

// Reads the fetched text (UTF-8): line 1 is "version;date", later lines are
// release notes. Throws ZintaraError with the conversion error when the
// version, without its dots, is not a whole number.
UpdateAnswer readUpdateInformation(const QByteArray& text);
