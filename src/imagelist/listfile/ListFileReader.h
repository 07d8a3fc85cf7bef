#pragma once

#include "imagelist/rows/ImageTree.h"

#include <QByteArrayView>
#include <QString>

// Decodes the bytes of a list file of version 0, 1 or 2. Nothing read is
// trusted: every count and size is checked against the data that is there.
class ListFileReader
{
public:
    struct Result
    {
        // The rows read, also those read before a failure.
        ImageTree rows;
        // Empty when the whole file was read.
        QString error;
        bool ok() const { return error.isEmpty(); }
    };

    static Result read(QByteArrayView bytes);
};
