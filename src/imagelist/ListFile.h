#pragma once

#include "imagelist/ListFileReader.h"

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
};
