#include "thumbnails/RowFileState.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace {

bool statPath(const QString& path, struct stat& info)
{
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && ::stat(native.constData(), &info) == 0;
}

} // namespace

RowFileState rowFileState(const QString& fileName)
{
    if (fileName.isEmpty())
        return RowFileState::Gone;
    struct stat info
    {
    };
    if (statPath(fileName, info))
        return S_ISDIR(info.st_mode) ? RowFileState::Gone : RowFileState::Present;
    // A permission or input/output failure says nothing about the file.
    if (errno != ENOENT)
        return RowFileState::Unreachable;
    const qsizetype cut = fileName.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return RowFileState::Gone;
    const QString folder = cut == 0 ? QStringLiteral("/") : fileName.left(cut);
    if (statPath(folder, info) && S_ISDIR(info.st_mode))
        return RowFileState::Gone;
    return RowFileState::Unreachable;
}
