#pragma once

#include <QString>

// Why a picture did not load, as every load of every kind tells it. A file
// that is missing, damaged or of no kind we read leaves reason empty: there
// is nothing to say beyond that it cannot be loaded. A picture too large for
// the memory it may take carries the refusal ("Picture refused: ..."), for
// the user to see beside the name of the file.
struct PictureError
{
    QString reason;

    bool refused() const { return !reason.isEmpty(); }
};
