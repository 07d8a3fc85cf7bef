#pragma once

#include "imagelist/listfile/ListFileReader.h"

#include <QDateTime>
#include <QString>

class ImageTree;

// List files on disk.
class ListFile
{
public:
    // Writes a temporary file beside path and renames it over path once it is
    // complete, so a failure never leaves a half-written list. Throws
    // ZintaraError: Cannot create file "<path>". <reason>
    static void save(const ImageTree& tree, const QString& path);

    // Reads the whole file. A file that cannot be read gives the error
    // Cannot open file "<path>". <reason>
    static ListFileReader::Result load(const QString& path);

    // Copies the file at path beside it under a name that says it could not
    // be read ("<name>.unreadable-<date>-<time>.zil", never over another
    // file), so that saving the rows that could be read loses nothing.
    // Returns the copy's path, or an empty string when no copy could be made.
    static QString keepUnreadable(const QString& path, const QDateTime& now);
};
