/*
 * Runs the new, open, save and start-up commands for list files on real files in a test folder.
 * FakeDialogs stands in for the user: it returns a prepared path or a cancel and records the
 * questions and notices. After each command the tests compare the rows in memory, the files on
 * disk, the current path in the settings and the window caption. Many of them add an unsaved row
 * first, which shows whether and when the old list was written.
 */
#include "imagelist/listfile/ListFileCommands.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "imagelist/listfile/ListFile.h"
#include "imagelist/listfile/ListFileDialogs.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageTree.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

ImageEntry named(const char* path)
{
    ImageEntry e;
    e.FileName = QString::fromUtf8(path);
    return e;
}

// Answers the dialogs as a test tells it and remembers what it was asked.
class FakeDialogs : public ListFileDialogs
{
public:
    // Left unset, it stands for a cancelled dialog.
    std::optional<QString> answer;
    bool replace = false;
    QString filter;
    QString folder;
    QStringList questions;
    QStringList notices;

    std::optional<QString> runSaveDialog(const QString& f, const QString& initialFolder) override
    {
        filter = f;
        folder = initialFolder;
        return answer;
    }
    std::optional<QString> runOpenDialog(const QString& f, const QString& initialFolder) override
    {
        // Both kinds of dialog share the same record, so filter and folder describe the one opened
        // last.
        return runSaveDialog(f, initialFolder);
    }
    bool confirm(const QString& question) override
    {
        questions << question;
        return replace;
    }
    void notify(const QString& text) override { notices << text; }
};

QStringList names(const ImageTree& tree)
{
    QStringList out;
    tree.forEachRow([&out](const ImageNode& n) { out << n.entry().FileName; });
    return out;
}

void addRows(ImageTree& tree, const QStringList& paths)
{
    for (const QString& path : paths) {
        ImageEntry e;
        e.FileName = path;
        tree.appendRow(nullptr, e);
    }
}

// Reads the file back through ListFile, so what is compared is what a later start would load. A
// load with an error fails the test.
QStringList namesInFile(const QString& path)
{
    ListFileReader::Result result = ListFile::load(path);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return names(result.rows);
}

// An empty result means that no ZintaraError was thrown. Exceptions of other types pass through
// and fail the test.
QString errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const ZintaraError& e) {
        return e.message();
    }
    return {};
}

// A current list "current.zil" holding two rows on disk and on screen.
class ListFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is set before saving, so each test starts with the same two rows in memory and
        // in the current file.
        options.fnlist = dir.file("current.zil");
        addRows(tree, {"/a.jpg", "/b.jpg"});
        ListFile::save(tree, options.fnlist);
    }

    TestDir dir;
    ImageTree tree;
    Settings options;
    FakeDialogs dialogs;
    QString caption;
    // Declared last, so that the tree, settings and dialogs it works on are built before it and
    // destroyed after it.
    ListFileCommands commands{tree, options, dialogs,
                              [this](const QString& text) { caption = text; }};
};

} // namespace

TEST_F(ListFileCommandsTest, SaveAsAddsTheExtensionAndSavesBothFiles)
{
    tree.appendRow(nullptr, named("/c.jpg"));
    // Typed without an extension, so ".zil" must be added before the file is written and made
    // current.
    dialogs.answer = dir.file("other");
    commands.saveListAs();

    EXPECT_EQ(dialogs.filter, "Zintara List (*.zil)|*.zil");
    EXPECT_EQ(dialogs.folder, dir.path());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // The unsaved row /c.jpg reaches the old file too, so the current list is saved along with the
    // copy under the new name.
    EXPECT_EQ(namesInFile(dir.file("current.zil")), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
    EXPECT_EQ(namesInFile(dir.file("other.zil")), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
    EXPECT_EQ(options.fnlist, dir.file("other.zil"));
    EXPECT_EQ(caption, "[" + dir.file("other.zil") + "]");
}

TEST_F(ListFileCommandsTest, SaveAsOverAnExistingFileAsksFirst)
{
    const QString target = dir.write("taken.list", "keep me");
    tree.appendRow(nullptr, named("/c.jpg"));
    dialogs.answer = target;
    commands.saveListAs();

    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], target + " already exists.\nDo you want to replace it ?");
    EXPECT_EQ(TestDir::read(target), "keep me");
    // The old file still has two rows after the refusal, so nothing may be saved before the
    // question is answered.
    EXPECT_EQ(namesInFile(options.fnlist), QStringList({"/a.jpg", "/b.jpg"}));
    EXPECT_EQ(options.fnlist, dir.file("current.zil"));
    EXPECT_TRUE(caption.isEmpty());

    // The same command with the answer yes now overwrites the file, and the extension ".list" is
    // kept.
    dialogs.replace = true;
    commands.saveListAs();
    EXPECT_EQ(namesInFile(target), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
    EXPECT_EQ(options.fnlist, target);
}

TEST_F(ListFileCommandsTest, NewListSavesTheOldOneAndStartsEmpty)
{
    tree.appendRow(nullptr, named("/c.jpg"));
    dialogs.answer = dir.file("fresh.zil");
    commands.newList();

    EXPECT_EQ(namesInFile(dir.file("current.zil")), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(options.fnlist, dir.file("fresh.zil"));
    EXPECT_EQ(caption, "[" + dir.file("fresh.zil") + "]");
    // The new path becomes current without a file being written; that is left to a later save.
    EXPECT_FALSE(QFile::exists(dir.file("fresh.zil")));
}

TEST_F(ListFileCommandsTest, NewListStopsWhenTheCurrentListCannotBeSaved)
{
    // A plain file stands where the path needs a folder, so creating the list below it must fail.
    dir.write("plain-file", "x");
    options.fnlist = dir.file("plain-file/current.zil");
    dialogs.answer = dir.file("fresh.zil");
    EXPECT_TRUE(errorOf([this] { commands.newList(); }).startsWith("Cannot create file"));
    // The rows must be saved before they are cleared. In the other order a failed save would lose
    // them.
    EXPECT_EQ(names(tree), QStringList({"/a.jpg", "/b.jpg"}));
    EXPECT_EQ(options.fnlist, dir.file("plain-file/current.zil"));
}

TEST_F(ListFileCommandsTest, CancelChangesNothing)
{
    const QByteArray before = TestDir::read(options.fnlist);
    tree.appendRow(nullptr, named("/c.jpg"));
    // No answer is set, so the three dialogs are all cancelled. The unsaved third row must stay in
    // memory and must not reach the file.
    commands.newList();
    commands.saveListAs();
    commands.openList();
    EXPECT_EQ(TestDir::read(options.fnlist), before);
    EXPECT_EQ(names(tree).size(), 3);
    EXPECT_TRUE(caption.isEmpty());
}

TEST_F(ListFileCommandsTest, OpeningTheCurrentListSavesAndReadsItBack)
{
    ImageNode* c = tree.appendRow(nullptr, named("/c.jpg"));
    c->setSelected(true);
    tree.appendRow(c, named("/c/child.jpg"));
    dialogs.answer = options.fnlist;
    // The file on disk still lacks /c.jpg and its child, so the list has to be saved before it is
    // read. Otherwise both rows would be lost.
    commands.openList();

    EXPECT_EQ(names(tree), QStringList({"/a.jpg", "/b.jpg", "/c.jpg", "/c/child.jpg"}));
    // The row is looked up again from the root, because c pointed into the list as it was before
    // the reading.
    EXPECT_TRUE(tree.root()->child(2)->isSelected());
    EXPECT_FALSE(tree.root()->child(0)->isSelected());
    EXPECT_EQ(caption, "[" + options.fnlist + "]");
}

TEST_F(ListFileCommandsTest, OpenReplacesTheListAndMakesTheFileCurrent)
{
    ImageTree other;
    addRows(other, {"/x.jpg", "/x.jpg"});
    const QString path = dir.file("other.zil");
    ListFile::save(other, path);
    dialogs.answer = path;
    commands.openList();

    // The same path listed twice stays two rows.
    EXPECT_EQ(names(tree), QStringList({"/x.jpg", "/x.jpg"}));
    EXPECT_EQ(options.fnlist, path);
    EXPECT_EQ(caption, "[" + path + "]");
}

// The worker reads rows: it is stopped before they go, and the cache is
// rebuilt for the rows that came in; a failed open touches neither.
TEST_F(ListFileCommandsTest, OpenStopsTheThumbnailWorkerFirstAndRebuildsTheCacheLast)
{
    QStringList steps;
    // Each step notes the rows present when it is called, so the log shows both the order of the
    // steps and which list they saw.
    commands.setThumbnailSteps([&] { steps << "stop: " + names(tree).join(' '); },
                               [&] { steps << "rebuild: " + names(tree).join(' '); });
    ImageTree other;
    addRows(other, {"/x.jpg"});
    dialogs.answer = dir.write("other.zil", ListFileWriter::write(other));
    commands.openList();
    EXPECT_EQ(steps, QStringList({"stop: /a.jpg /b.jpg", "rebuild: /x.jpg"}));

    steps.clear();
    dialogs.answer = dir.write("damaged.zil", "not a list");
    // The file must be read and found good before the worker is stopped, or a failed open would
    // stop it for nothing.
    EXPECT_FALSE(errorOf([this] { commands.openList(); }).isEmpty());
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(ListFileCommandsTest, FailedOpenKeepsTheListPathAndCaption)
{
    ImageTree partial;
    addRows(partial, {"/p1.jpg", "/p2.jpg"});
    QByteArray damaged = ListFileWriter::write(partial);
    // Cutting 20 bytes off leaves the last row incomplete, so a reader that filled the visible
    // tree directly would leave part of the new list in it.
    damaged.chop(20);
    const QString path = dir.write("damaged.zil", damaged);
    tree.appendRow(nullptr, named("/c.jpg"));
    dialogs.answer = path;

    EXPECT_EQ(errorOf([this] { commands.openList(); }),
              "Stream data corrupt. The data ends inside a node.");
    EXPECT_EQ(names(tree), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
    EXPECT_EQ(options.fnlist, dir.file("current.zil"));
    EXPECT_TRUE(caption.isEmpty());
    // What the next close saves is the list as it was, not the damaged one.
    commands.saveList();
    EXPECT_EQ(namesInFile(dir.file("current.zil")), QStringList({"/a.jpg", "/b.jpg", "/c.jpg"}));
}

TEST_F(ListFileCommandsTest, OpenOfAMissingFileOrAFolderSaysNotFound)
{
    const QByteArray before = TestDir::read(options.fnlist);
    tree.appendRow(nullptr, named("/c.jpg"));
    // A folder exists on disk but cannot be read as a list, so it gets the same message as a
    // missing file.
    for (const QString& path : {dir.file("missing.zil"), dir.path()}) {
        dialogs.answer = path;
        EXPECT_EQ(errorOf([this] { commands.openList(); }), path + " not found");
    }
    // The unsaved row is not in the file, so the path is checked before the current list is saved.
    EXPECT_EQ(TestDir::read(options.fnlist), before);
    EXPECT_EQ(names(tree).size(), 3);
}

TEST_F(ListFileCommandsTest, AskSaveFileNameAddsTheExtensionOnlyToANameWithout)
{
    dir.write("sub.dir/keep", "");
    // In the last case the dot belongs to the folder "sub.dir" and must not count as an extension
    // of "inner".
    struct Case
    {
        QString typed;
        QString expected;
    } cases[] = {
        {dir.file("plain"), dir.file("plain.zil")},
        {dir.file("with.ext"), dir.file("with.ext")},
        {dir.file("sub.dir/inner"), dir.file("sub.dir/inner.zil")},
    };
    for (const Case& c : cases) {
        dialogs.answer = c.typed;
        QString path;
        EXPECT_TRUE(ListFileCommands::askSaveFileName(dialogs, "f|*.zil", ".zil", path, "/"));
        EXPECT_EQ(path, c.expected);
    }
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST(ListFileStart, FallsBackToTheDefaultListAndKeepsAndTellsDamage)
{
    TestDir dir;
    const QString dataFolder = dir.path() + "/";
    ImageTree good;
    addRows(good, {"/1.jpg", "/2.jpg", "/3.jpg"});
    QByteArray damaged = ListFileWriter::write(good);
    // The loss of 30 bytes at the end still leaves three rows to be recovered, as the case table
    // expects.
    damaged.chop(30);
    const QString damagedPath = dir.write("damaged.zil", damaged);
    QByteArray newer = ListFileWriter::write(good);
    newer[6] = char(newer[6] + 1); // the version
    const QString newerPath = dir.write("newer.zil", newer);
    const QString goodPath = dir.write("good.zil", ListFileWriter::write(good));
    dir.write("folder.zil/x", "");
    // A name's byte count far past the end of the file.
    const QByteArray endlessName =
        TestDir::read(ZINTARA_SOURCE_DIR "/tests/fixtures/listfiles/name-count-7fffffff.zil");
    const QString endlessNamePath = dir.write("endless-name.zil", endlessName);

    // The cases fall into three groups. An unset path, a missing file and a folder switch to the
    // default list in the data folder. A whole file loads as it is. An unreadable one stays
    // current with the rows that could be read: three, none or one.
    struct Case
    {
        const char* name;
        QString fnlist;
        QString expectedList;
        int rows;
        // The bytes a copy beside the list must hold; none made when empty.
        QByteArray kept;
    } cases[] = {
        {"never set, no default yet", "", dataFolder + "imageList.zil", 0, {}},
        {"missing", dir.file("gone.zil"), dataFolder + "imageList.zil", 0, {}},
        {"a folder", dir.file("folder.zil"), dataFolder + "imageList.zil", 0, {}},
        {"whole", goodPath, goodPath, 3, {}},
        {"damaged", damagedPath, damagedPath, 3, damaged},
        {"of a newer version", newerPath, newerPath, 0, newer},
        {"with a name past its end", endlessNamePath, endlessNamePath, 1, endlessName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are listed before the command, so that whatever is new afterwards was made by
        // it. Folders are left out of the list.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        ImageTree tree;
        Settings options;
        options.fnlist = c.fnlist;
        FakeDialogs dialogs;
        QString caption;
        ListFileCommands commands(tree, options, dialogs,
                                  [&caption](const QString& text) { caption = text; });
        commands.loadStartList(dataFolder);
        EXPECT_EQ(options.fnlist, c.expectedList);
        EXPECT_EQ(caption, "[" + c.expectedList + "]");
        EXPECT_EQ(tree.topLevelCount(), c.rows);

        QStringList added = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& name : before)
            added.removeOne(name);
        if (c.kept.isEmpty()) {
            // This also covers the default list: it becomes current without its file being
            // created.
            EXPECT_TRUE(added.isEmpty()) << added.join(' ').toStdString();
            EXPECT_TRUE(dialogs.notices.isEmpty());
        } else {
            // Stops here on a wrong count, because the lines below take the first element.
            ASSERT_EQ(added.size(), 1);
            // For "damaged.zil" the copy must begin with "damaged.unreadable-"; the rest up to the
            // extension depends on the time and is not compared.
            const QString stem = QFileInfo(c.fnlist).completeBaseName() + ".unreadable-";
            EXPECT_TRUE(added[0].startsWith(stem) && added[0].endsWith(".zil"))
                << added[0].toStdString();
            EXPECT_EQ(TestDir::read(dir.file(added[0])), c.kept);
            // The list itself is untouched until the program saves it.
            EXPECT_EQ(TestDir::read(c.fnlist), c.kept);
            // The user hears of it once, and where the bytes are.
            ASSERT_EQ(dialogs.notices.size(), 1);
            EXPECT_TRUE(dialogs.notices[0].contains(dir.file(added[0])))
                << dialogs.notices[0].toStdString();
            EXPECT_TRUE(dialogs.notices[0].contains(c.fnlist));
        }
    }
}

TEST(ListFileStart, CopiesOfAnUnreadableListNeverReplaceEachOther)
{
    TestDir dir;
    const QString list = dir.write("my list.zil", "first");
    // A fixed time makes the name predictable, with each part padded to two digits: 9:05:07
    // becomes 090507.
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 5, 7));
    const QString first = ListFile::keepUnreadable(list, when);
    EXPECT_EQ(first, dir.file("my list.unreadable-20261215-090507.zil"));
    dir.write("my list.zil", "second");
    // The same list and the same second give a name already taken, so a "-2" is added and the
    // first copy keeps its bytes.
    const QString second = ListFile::keepUnreadable(list, when);
    EXPECT_EQ(second, dir.file("my list.unreadable-20261215-090507-2.zil"));
    EXPECT_EQ(TestDir::read(first), "first");
    EXPECT_EQ(TestDir::read(second), "second");
    // Nothing to copy: no copy, no error.
    EXPECT_EQ(ListFile::keepUnreadable(dir.file("gone.zil"), when), QString());
}
