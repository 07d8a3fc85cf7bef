#include "imagelist/adding/FileLook.h"

#include "TestFiles.h"
#include "common/FileSearch.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder with every kind of entry a search must tell apart.
struct Tree
{
    TestDir dir;
    QString root;

    Tree() : root(dir.path() + "/")
    {
        for (const char* name : {"a.jpg", "B.JPEG", "c.gif", "BMP", "d.Bmp", ".hidden.jpg",
                                 "sub/e.jpe", "sub/deeper/f.JPG", ".hiddensub/g.bmp"})
            dir.write(QString::fromLatin1(name), "x");
        const QByteArray base = QFile::encodeName(root);
        EXPECT_EQ(mkfifo(base + "pipe.jpg", 0600), 0);
        EXPECT_EQ(symlink(base + "a.jpg", base + "link.jpg"), 0);
        // Followed, this would search forever.
        EXPECT_EQ(symlink(base.constData(), base + "loop"), 0);
        EXPECT_EQ(symlink(base + "sub", base + "linked.jpg"), 0);
        EXPECT_EQ(symlink(base + "nowhere", base + "broken.jpg"), 0);
    }

    QSet<QString> paths(std::initializer_list<const char*> names) const
    {
        QSet<QString> set;
        for (const char* name : names)
            set.insert(root + QString::fromLatin1(name));
        return set;
    }
};

QSet<QString> asSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

TEST(FileSearch, AttributesOfLinuxEntries)
{
    Tree t;
    QMap<QString, int> seen;
    FileSearch search;
    ASSERT_EQ(FindFirstEntry(t.root + "*.*", FileAttribute::AnyFile, search), 0);
    do {
        seen[search.Name] = search.Attr;
    } while (FindNextEntry(search) == 0);
    FindCloseEntry(search);

    using namespace FileAttribute;
    EXPECT_EQ(seen.value("a.jpg"), 0);
    EXPECT_EQ(seen.value(".hidden.jpg"), Hidden);
    EXPECT_EQ(seen.value("sub"), Directory);
    EXPECT_EQ(seen.value(".hiddensub"), Directory | Hidden);
    EXPECT_EQ(seen.value("."), Directory | Hidden);
    EXPECT_EQ(seen.value("pipe.jpg"), System);
    EXPECT_EQ(seen.value("link.jpg"), 0);
    EXPECT_EQ(seen.value("loop"), System);
    EXPECT_EQ(seen.value("linked.jpg"), System);
    EXPECT_EQ(seen.value("broken.jpg"), System);
}

TEST(FileSearch, AttributeFilterAndPattern)
{
    Tree t;
    QStringList names;
    FileSearch search;
    ASSERT_EQ(FindFirstEntry(t.root + "*.*", 0, search), 0);
    do {
        names << search.Name;
        EXPECT_EQ(search.Size, 1);
        EXPECT_NE(search.Time, -1);
    } while (FindNextEntry(search) == 0);
    names.sort();
    EXPECT_EQ(names, QStringList({"B.JPEG", "BMP", "a.jpg", "c.gif", "d.Bmp", "link.jpg"}));

    ASSERT_EQ(FindFirstEntry(t.root + "*.jpg", FileAttribute::Hidden, search), 0);
    names = {search.Name};
    while (FindNextEntry(search) == 0)
        names << search.Name;
    names.sort();
    EXPECT_EQ(names, QStringList({".hidden.jpg", "a.jpg", "link.jpg"}));

    EXPECT_EQ(FindFirstEntry(t.root + "nothing/*.*", FileAttribute::AnyFile, search), ENOENT);
    EXPECT_EQ(FindNextEntry(search), EBADF);
}

TEST(FileLook, WhatTheSettingsFind)
{
    Tree t;
    const struct
    {
        bool recurse;
        bool hidden;
        QSet<QString> found;
    } table[] = {
        {false, false, t.paths({"a.jpg", "B.JPEG", "d.Bmp", "link.jpg"})},
        {false, true, t.paths({"a.jpg", "B.JPEG", "d.Bmp", "link.jpg", ".hidden.jpg"})},
        // A hidden folder is searched even when hidden files are not taken.
        {true, false,
         t.paths({"a.jpg", "B.JPEG", "d.Bmp", "link.jpg", "sub/e.jpe", "sub/deeper/f.JPG",
                  ".hiddensub/g.bmp"})},
        {true, true,
         t.paths({"a.jpg", "B.JPEG", "d.Bmp", "link.jpg", "sub/e.jpe", "sub/deeper/f.JPG",
                  ".hiddensub/g.bmp", ".hidden.jpg"})},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "recurse " << row.recurse << " hidden " << row.hidden);
        QStringList result{"/already/there.jpg"};
        QStringList reported;
        int counter = 5;
        FileLookEvents events;
        events.onFileFound = [&](const QString& path) { reported << path; };
        FileLook(t.root, addingKinds(), result, row.recurse, row.hidden, counter, events);
        EXPECT_EQ(result.takeFirst(), "/already/there.jpg");
        EXPECT_EQ(asSet(result), row.found);
        EXPECT_EQ(result.size(), row.found.size()); // each once
        EXPECT_EQ(reported, result);
        EXPECT_EQ(counter, 5 + row.found.size());
    }
}

TEST(FileLook, MissingFolderGivesNothing)
{
    TestDir dir;
    QStringList result;
    int counter = 0;
    FileLook(dir.path() + "/missing/", addingKinds(), result, true, true, counter, {});
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(counter, 0);
}

TEST(FileLook, CancelStopsTheSearchWhereItIs)
{
    Tree t;
    QStringList everything;
    int total = 0;
    FileLook(t.root, addingKinds(), everything, true, true, total, {});
    for (int allowed : {0, 1, 4, 9}) {
        SCOPED_TRACE(allowed);
        bool cancel = false;
        int turns = 0;
        FileLookEvents events;
        events.cancel = &cancel;
        events.processMessages = [&] {
            if (++turns > allowed)
                cancel = true;
        };
        QStringList result;
        int counter = 0;
        FileLook(t.root, addingKinds(), result, true, true, counter, events);
        // One turn per entry: the search ends at the first entry after the
        // flag, each folder level it is in taking one more turn to notice.
        EXPECT_LE(result.size(), allowed);
        EXPECT_EQ(result, everything.mid(0, result.size()));
        EXPECT_GT(turns, allowed);
        EXPECT_LE(turns, allowed + 3);
        EXPECT_EQ(counter, result.size());
    }
}
