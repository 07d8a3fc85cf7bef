#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

// The folder of a picture as one line of the list: when the whole path is
// longer than limit characters, "../" followed by as many of its last
// components as stay under the limit. path uses "/" separators.
QString shortenPath(const QString& path, int limit);

// A file size for the list: bytes below 1024 (also -1), whole kilobytes
// rounded up below 1 MB, megabytes with two decimals when they have a
// fraction, written with the locale's separators.
QString formatFileSize(int64_t size, const QLocale& locale = QLocale::system());
