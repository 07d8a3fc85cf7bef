#pragma once

#include <QString>

// Whether the picture file of a row is still there, as the list painting
// asks at every paint.
enum class RowFileState
{
    Present,
    // The folder is there and the file is not (or is a folder): gone for good.
    Gone,
    // The folder itself cannot be reached: an unmounted disk, a share that is
    // down. The file may come back.
    Unreachable,
};

RowFileState rowFileState(const QString& fileName);
