#include "common/AtomicFile.h"

#include "common/ZintaraError.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A writer killed between its open and its rename (SIGKILL, a power cut,
// the out-of-memory killer) leaves its "NAME.new-PID-N" behind; nobody else
// ever removes it, so each later commit of the same file takes away those
// whose writer no longer runs. A live writer's file is left alone, and so is
// anything that does not have exactly that shape.
void removeStaleTemporaries(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    const QByteArray prefix = target.mid(slash + 1) + QByteArray(".new-");
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        bool pidOk = false;
        bool counterOk = false;
        const long pid = dash > 0 ? rest.left(dash).toLong(&pidOk) : 0;
        if (dash > 0)
            rest.mid(dash + 1).toULong(&counterOk);
        if (!pidOk || !counterOk || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info
        {
        };
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.constData());
    }
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(int error)
{
    if (m_error.isEmpty())
        m_error = systemReason(error);
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool AtomicFile::open()
{
    if (!m_error.isEmpty())
        return false;
    // A link is followed, so that the file it names is replaced and the
    // link stays.
    const QFileInfo info(m_path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : m_path;
    m_target = QFile::encodeName(target);
    if (m_target.isEmpty())
        return fail(ENOENT);
    struct stat existing
    {
    };
    const bool exists = ::stat(m_target.constData(), &existing) == 0;
    // The replacement is a new file, so a read-only file would be replaced
    // without this check; the user made it read-only for a reason.
    if (exists && ::access(m_target.constData(), W_OK) != 0)
        return fail(errno);

    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = m_target + QByteArray(".new-") + QByteArray::number(::getpid()) + '-' +
                      QByteArray::number(counter++);
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            break;
        const int error = errno;
        m_temporary.clear();
        if (error != EEXIST)
            return fail(error);
    }
    if (m_fd < 0)
        return fail(EEXIST);
    // The new file keeps what the user set on the old one.
    if (exists)
        ::fchmod(m_fd, existing.st_mode & 07777);
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return m_error.isEmpty() ? fail(EBADF) : false;
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        left -= n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return m_error.isEmpty() ? fail(EBADF) : false;
    // On the disk before it takes the old file's name: a power cut then
    // leaves one whole file or the other.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    // A network file system may report a full disk only at close.
    if (::close(fd) != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    removeStaleTemporaries(m_target);
    return true;
}

void AtomicFile::replace(const QString& path, QByteArrayView bytes, const QString& what)
{
    AtomicFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        throw ZintaraError(what + QStringLiteral(". ") + file.errorString());
}
