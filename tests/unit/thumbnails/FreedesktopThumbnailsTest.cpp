/*
 * Thumbnails are written to and read from a cache folder inside a temporary directory, and the
 * results are checked on disk with Qt's own image classes and stat. A picture's path becomes a
 * file URI, the MD5 of that URI names a PNG under "normal", and the PNG carries the URI and the
 * picture's time as text. A read succeeds when both texts match what is asked for. Path and time
 * are passed in by the caller, so most pictures named here never exist on disk.
 */
#include "thumbnails/FreedesktopThumbnails.h"

#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// RGB32 has no transparency: a colour of 0 is plain black, and pixel() returns full alpha, which
// is why results can be compared with qRgb() directly.
QImage picture(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Gives the permission bits without the file type. A failed stat gives -1, which equals no mode,
// so a missing file fails the comparison.
int modeOf(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777)
                                                                     : -1;
}

// What another program leaves in the cache.
void writeForeign(const QString& file, const QString& uri, const QString& mtime, QRgb colour)
{
    // QImageWriter creates no folders, and the cache may not have been written to yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image = picture(128, 96, colour);
    image.setText("Thumb::URI", uri);
    image.setText("Thumb::MTime", mtime);
    // An ASSERT in a helper ends the helper alone; the calling test goes on.
    ASSERT_TRUE(QImageWriter(file, "png").write(image));
}

} // namespace

TEST(FreedesktopThumbnails, FileUriEscapesAsTheDesktopLibrariesDo)
{
    // The URI has to match character for character, because its hash is the file name: one
    // different escape and programs would look for different files. Escapes use capital hex
    // digits, and a letter outside ASCII is escaped byte by byte in UTF-8, so C3 BC becomes
    // %C3%BC.
    const struct
    {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/home/ann/sea.jpg", "file:///home/ann/sea.jpg"},
        {"/home/ann/my trip/sea 1.jpg", "file:///home/ann/my%20trip/sea%201.jpg"},
        {"/p/!$&'()*+,:=@-._~", "file:///p/!$&'()*+,:=@-._~"},
        {"/p/a;b#c?d%e[f]g\"h<i>j{k}l|m^n`o\\p",
         "file:///p/a%3Bb%23c%3Fd%25e%5Bf%5Dg%22h%3Ci%3Ej%7Bk%7Dl%7Cm%5En%60o%5Cp"},
        {"/p/\xC3\xBC.jpg", "file:///p/%C3%BC.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreedesktopThumbnails::fileUri(QString::fromUtf8(c.path)).toStdString(), c.uri);
}

TEST(FreedesktopThumbnails, WrittenThumbnailFollowsTheStandard)
{
    TestDir dir;
    // Neither folder of this path exists, so the write has to create both, and "normal" below
    // them.
    const QString root = dir.file("cache/thumbnails");
    FreedesktopThumbnails shared(root);
    const QString path = dir.file("pictures/sea.jpg");
    shared.write(path, 1700000000, picture(128, 96, qRgb(10, 200, 30)));

    // Joined by hand to be independent of fileUri(). This holds while the temporary path has no
    // character that needs escaping.
    const QString uri = "file://" + path;
    const QString expectedFile =
        root + "/normal/" +
        QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex() + ".png";
    EXPECT_EQ(shared.thumbnailPath(path), expectedFile);
    ASSERT_TRUE(QFile::exists(expectedFile));
    QImageReader reader(expectedFile);
    EXPECT_EQ(reader.format(), "png");
    const QImage written = reader.read();
    EXPECT_EQ(written.text("Thumb::URI"), uri);
    EXPECT_EQ(written.text("Thumb::MTime"), "1700000000");
    EXPECT_EQ(written.size(), QSize(128, 96));
    EXPECT_EQ(written.pixel(64, 48), qRgb(10, 200, 30));
    // Owner access alone: thumbnails show private pictures, so other users get no rights to the
    // file or its folders.
    EXPECT_EQ(modeOf(expectedFile), 0600);
    EXPECT_EQ(modeOf(root), 0700);
    EXPECT_EQ(modeOf(root + "/normal"), 0700);
    // Only the finished file is left: the temporary one was renamed.
    EXPECT_EQ(QDir(root + "/normal").entryList(QDir::Files),
              QStringList(QFileInfo(expectedFile).fileName()));

    const auto back = shared.read(path, 1700000000);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel(0, 0), qRgb(10, 200, 30));
}

TEST(FreedesktopThumbnails, ReadUsesOnlyAThumbnailOfThisFileAtThisTime)
{
    TestDir dir;
    const QString root = dir.file("thumbnails");
    FreedesktopThumbnails shared(root);
    const QString path = dir.file("a.jpg");
    const QString uri = FreedesktopThumbnails::fileUri(path);
    const QString file = shared.thumbnailPath(path);

    EXPECT_FALSE(shared.read(path, 100)) << "nothing stored yet";
    writeForeign(file, uri, "100", qRgb(1, 2, 3));
    const auto foreign = shared.read(path, 100);
    ASSERT_TRUE(foreign) << "a valid thumbnail of another program";
    EXPECT_EQ(foreign->pixel(5, 5), qRgb(1, 2, 3));
    // One second of difference is enough to refuse the thumbnail.
    EXPECT_FALSE(shared.read(path, 101)) << "stale: the file changed since";
    // The file name still belongs to a.jpg but the URI inside names another file, so the name
    // alone must not be accepted.
    writeForeign(file, uri + "x", "100", qRgb(1, 2, 3));
    EXPECT_FALSE(shared.read(path, 100)) << "another file's thumbnail";
    // An empty text converted to a number would give 0 and match the time asked for, so a missing
    // time has to be refused separately.
    writeForeign(file, uri, "", qRgb(1, 2, 3));
    EXPECT_FALSE(shared.read(path, 0)) << "no time given";
    // Overwrites the thumbnail at the same path, so the read finds a file that cannot be decoded.
    dir.write("thumbnails/normal/" + QFileInfo(file).fileName(), "not a png");
    EXPECT_FALSE(shared.read(path, 100));
}

TEST(FreedesktopThumbnails, UnwritableCacheIsSkippedSilently)
{
    TestDir dir;
    // The cache folder's place is taken by a file.
    dir.write("blocked", "a file");
    // A folder cannot be created below a regular file. The write still has to return normally,
    // since an exception would fail the test.
    FreedesktopThumbnails blocked(dir.file("blocked/thumbnails"));
    blocked.write(dir.file("a.jpg"), 1, picture(8, 8, 0));
    EXPECT_FALSE(blocked.read(dir.file("a.jpg"), 1));

    // A folder without write permission (root writes anyway).
    if (::geteuid() == 0)
        return;
    const QString root = dir.file("ro/thumbnails");
    // Made beforehand, so that storing the file is what fails and not creating the folder.
    ASSERT_TRUE(QDir().mkpath(root + "/normal"));
    ASSERT_EQ(::chmod(QFile::encodeName(root + "/normal").constData(), 0500), 0);
    FreedesktopThumbnails readOnly(root);
    readOnly.write(dir.file("a.jpg"), 1, picture(8, 8, 0));
    // No temporary file may be left behind either.
    EXPECT_TRUE(QDir(root + "/normal").entryList(QDir::Files).isEmpty());
    ::chmod(QFile::encodeName(root + "/normal").constData(), 0700);
}

TEST(FreedesktopThumbnails, ThumbnailsOfTheCacheItselfAreNotMade)
{
    TestDir dir;
    const QString root = dir.file("thumbnails");
    FreedesktopThumbnails shared(root);
    // A program that browses the cache folder would otherwise add a thumbnail for each thumbnail
    // it shows.
    const QString inside = root + "/normal/0123.png";
    shared.write(inside, 1, picture(8, 8, 0));
    EXPECT_FALSE(QFile::exists(shared.thumbnailPath(inside)));
}

TEST(FreedesktopThumbnails, UserRootFollowsXdgCacheHome)
{
    // The environment belongs to the whole process, so the value is put back at the end. A null
    // array means the variable was not set, which differs from set but empty; in that case it is
    // left unset.
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/tmp/somewhere");
    EXPECT_EQ(FreedesktopThumbnails::userRoot(), "/tmp/somewhere/thumbnails");
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(FreedesktopThumbnails::userRoot(), QDir::homePath() + "/.cache/thumbnails");
    if (!saved.isNull())
        qputenv("XDG_CACHE_HOME", saved);
}
