#include "common/AtomicFile.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file's folder holds nothing but what the test put there: a failed
// replacement leaves no half-written file behind.
QStringList folderEntries(const TestDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
}

// Writes past this size fail as on a full disk (EFBIG instead of ENOSPC,
// which no test can cause without mounting a file system).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissionsAndLinks)
{
    TestDir dir;
    const QString path = dir.write("list.zil", "old contents");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(path, dir.file("link.zil")));
    AtomicFile::replace(dir.file("link.zil"), "new", "Cannot create");
    EXPECT_EQ(TestDir::read(path), "new");
    EXPECT_TRUE(QFileInfo(dir.file("link.zil")).isSymLink());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folderEntries(dir), QStringList({"link.zil", "list.zil"}));
}

TEST(AtomicFile, FailuresNameTheSystemsReasonAndLeaveTheOldFile)
{
    const struct
    {
        const char* name;
        const char* target;
        const char* reason;
        rlim_t sizeLimit;
    } cases[] = {
        {"missing folder", "no/such/list.zil", "No such file or directory", RLIM_INFINITY},
        {"through a file", "plain/list.zil", "Not a directory", RLIM_INFINITY},
        {"a folder in the way", "folder", "Is a directory", RLIM_INFINITY},
        {"no room for the new file", "list.zil", "File too large", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDir dir;
        dir.write("plain", "p");
        dir.write("folder/inside", "f");
        dir.write("list.zil", "old");
        const QStringList before = folderEntries(dir);
        const QString path = dir.file(c.target);
        try {
            FileSizeLimit limit(c.sizeLimit);
            AtomicFile::replace(path, QByteArray(64, 'x'), "Cannot create file \"" + path + "\"");
            ADD_FAILURE() << "no error";
        } catch (const ZintaraError& e) {
            EXPECT_EQ(e.message(), "Cannot create file \"" + path + "\". " + c.reason);
        }
        EXPECT_EQ(folderEntries(dir), before);
        EXPECT_EQ(TestDir::read(dir.file("list.zil")), "old");
    }
}

TEST(AtomicFile, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through read-only permissions";
    TestDir dir;
    const QString path = dir.write("config.ini", "old");
    QFile::setPermissions(path, QFile::ReadOwner);
    AtomicFile file(path);
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.errorString(), "Permission denied");
    EXPECT_EQ(TestDir::read(path), "old");
}

TEST(AtomicFile, NoCommitKeepsTheOldFile)
{
    TestDir dir;
    const QString path = dir.write("list.zil", "old");
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half of the new"));
    }
    EXPECT_EQ(TestDir::read(path), "old");
    EXPECT_EQ(folderEntries(dir), QStringList({"list.zil"}));
}

// A writer killed before its rename leaves its temporary file; the next
// commit of the same file takes it away, but never a running writer's file,
// this process's own, another file's or a name of another shape.
TEST(AtomicFile, ACommitRemovesWhatKilledWritersOfTheSameFileLeft)
{
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const pid_t alive = ::fork();
    ASSERT_GE(alive, 0);
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const QByteArray deadPid = QByteArray::number(dead);
    const QByteArray alivePid = QByteArray::number(alive);
    const QByteArray ownPid = QByteArray::number(::getpid());

    TestDir dir;
    const QString path = dir.write("current", "old");
    const QStringList kept = {"current.new-" + alivePid + "-0", "current.new-" + ownPid + "-7",
                              "current.new-" + deadPid, "current.new-" + deadPid + "-x",
                              "current.new-notapid-0", "other.new-" + deadPid + "-0"};
    for (const QString& name : kept)
        dir.write(name, "kept");
    dir.write("current.new-" + deadPid + "-0", "stale");
    dir.write("current.new-" + deadPid + "-12", "stale");
    ASSERT_TRUE(QDir(dir.path()).mkdir("current.new-" + deadPid + "-3"));

    AtomicFile::replace(path, "new", QStringLiteral("Cannot write"));
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);

    EXPECT_EQ(TestDir::read(path), "new");
    QStringList expected = kept;
    expected << "current" << "current.new-" + deadPid + "-3";
    expected.sort();
    EXPECT_EQ(folderEntries(dir), expected);
}
