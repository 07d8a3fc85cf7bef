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
    // Release notes too long for the question itself, one per line (ended
    // by carriage returns), for a scrolling area beside it; empty when the
    // notes are in the message.
    QString details;
};

// What a box shows of the notes in its own text: more lines, or a longer
// line, and the notes go to the details instead. The version and the date
// are cut, with an ellipsis, to the line length.
inline constexpr qsizetype maxInlineNoteLines = 12;
inline constexpr qsizetype maxShownLineLength = 160;

// Lines ended by CR LF, LF or CR; a break at the very end starts no line.
QStringList splitLines(const QString& text);

// Reads the fetched text (UTF-8): line 1 is "version;date", later lines are
// release notes. A newer release asks with the notes in the message when
// they fit a box, and in the details when they do not. Throws ZintaraError
// with the conversion error (the text cut as the version is) when the
// version, without its dots, is not a whole number.
UpdateAnswer readUpdateInformation(const QByteArray& text);
