#include "thumbnails/RowFileState.h"

#include "common/FileSearch.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tables larger than this are not the system's.
constexpr qint64 kTableLimit = 1 << 20;

bool statPath(const QString& path, struct stat& info)
{
    const QByteArray native = nativeFileName(path);
    return !native.isEmpty() && ::stat(native.constData(), &info) == 0;
}

QString folderOf(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return QString();
    return cut == 0 ? QStringLiteral("/") : path.left(cut);
}

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Empty as a mount point with nothing mounted is; a folder that cannot be
// read counts, as it says nothing against a disk being away.
bool isEmptyFolder(const QString& folder)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(nativeFileName(folder).constData()));
    if (!dir)
        return true;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name);
        if (name != ".." && name != ".")
            return false;
    }
    return true;
}

QByteArray unescapeField(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&field](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            if (value > 0 && value < 256) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return out;
}

// Whether the missing folders above a file, down from the nearest folder
// that is there, belong to a disk that is away.
bool diskAway(const QString& existing, const MountPlaces& places)
{
    if (existing == QLatin1String("/") || isEmptyFolder(existing))
        return true;
    for (const QString& folder : places.removableFolders)
        if (QDir::cleanPath(folder) == existing)
            return true;
    return mountPointsIn(places.fstabFile).contains(existing) &&
           !mountPointsIn(places.mountsFile).contains(existing);
}

QString userName()
{
    // Looked up once, on the thread that paints first.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_name && *entry->pw_name)
        return QFile::decodeName(entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

const MountPlaces& MountPlaces::system()
{
    static const MountPlaces places = [] {
        MountPlaces p{QStringLiteral("/etc/fstab"), QStringLiteral("/proc/self/mounts"),
                      {QStringLiteral("/media"), QStringLiteral("/mnt")}};
        const QString user = userName();
        if (!user.isEmpty() && !user.contains(QLatin1Char('/')))
            p.removableFolders << QStringLiteral("/media/") + user
                               << QStringLiteral("/run/media/") + user;
        return p;
    }();
    return places;
}

QStringList mountPointsIn(const QString& tableFile)
{
    QFile file(tableFile);
    if (tableFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return mountPointsInTable(file.read(kTableLimit));
}

QStringList mountPointsInTable(const QByteArray& table)
{
    QStringList points;
    for (const QByteArray& line : table.split('\n')) {
        qsizetype fieldStart = -1;
        int field = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool blank = i == line.size() || line[i] == ' ' || line[i] == '\t';
            if (!blank && fieldStart < 0) {
                if (field == 0 && line[i] == '#')
                    break;
                fieldStart = i;
            } else if (blank && fieldStart >= 0) {
                if (++field == 2) {
                    const QByteArray point = unescapeField(QByteArrayView(line).sliced(fieldStart, i - fieldStart));
                    if (point.startsWith('/'))
                        points << QDir::cleanPath(fileNameFromNative(point));
                    break;
                }
                fieldStart = -1;
            }
        }
    }
    return points;
}

RowFileState rowFileState(const QString& fileName, const MountPlaces& places)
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
    const QString folder = folderOf(QDir::cleanPath(fileName));
    if (folder.isEmpty())
        return RowFileState::Gone;
    // The nearest folder that is there.
    QString existing = folder;
    for (;;) {
        if (statPath(existing, info)) {
            if (S_ISDIR(info.st_mode))
                break;
            return RowFileState::Unreachable;
        }
        if (errno != ENOENT)
            return RowFileState::Unreachable;
        existing = folderOf(existing);
        if (existing.isEmpty())
            return RowFileState::Unreachable;
    }
    if (existing == folder)
        return RowFileState::Gone;
    return diskAway(existing, places) ? RowFileState::Unreachable : RowFileState::Gone;
}
