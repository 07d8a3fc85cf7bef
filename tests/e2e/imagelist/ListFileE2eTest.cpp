#include "E2e.h"
#include "common/Version.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"
#include "imagelist/rows/ImageTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

void exitFromTheKeyboard(Zintara& z, uint32_t window)
{
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
    ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "ctrl+x"}), 0);
    ASSERT_TRUE(z.waitForExit(15000));
    EXPECT_EQ(z.exitCode(), 0);
}

ImageEntry picture(const QString& path, const QString& effect = {})
{
    ImageEntry e;
    e.FileName = path;
    e.FileSize = 81234;
    e.fileAge = 0x5A21'6C43;
    e.Width = 1920;
    e.Height = 1080;
    e.BitDepth = 24;
    if (!effect.isEmpty()) {
        e.EffectPlugin = QStringLiteral("sample");
        e.EffectProc = effect;
        e.EffectParams = QStringLiteral("3;");
    }
    return e;
}

// A nested row, an effect, the same path twice; rows selected as given.
void fill(ImageTree& rows, bool selected)
{
    ImageNode* parent = rows.appendRow(nullptr, picture("/pics/parent.jpg"));
    parent->setExpanded(true);
    rows.appendRow(parent, picture("/pics/child 1.jpg"))->setSelected(selected);
    rows.appendRow(parent, picture("/pics/child 2.bmp"));
    rows.appendRow(nullptr, picture("/pics/sea.jpg", "Blur"))->setSelected(selected);
    rows.appendRow(nullptr, picture("/pics/twice.jpg"));
    rows.appendRow(nullptr, picture("/pics/twice.jpg"));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The list in a folder of its own, named by the settings.
QString useList(const TempUser& user, const QByteArray& bytes)
{
    const QString list = user.home() + "/my lists/holidays.zil";
    writeFile(list, bytes);
    writeFile(user.dataFolder() + "config.ini", "[main]\nfnlist=" + list.toUtf8() + "\n");
    return list;
}

} // namespace

TEST(ListFileE2e, ListOfTheSettingsIsLoadedAtStartAndWrittenBackOnExit)
{
    TempUser user;
    ImageTree original;
    fill(original, true);
    const QString list = useList(user, ListFileWriter::write(original));

    XWatcher x;
    Zintara z(user);
    const uint32_t window = waitForWindow(x, "Zintara " ZINTARA_VERSION " [" + list + "]", z.pid());
    ASSERT_NE(window, 0u);
    exitFromTheKeyboard(z, window);

    // The same rows come back; the start cleared the selection. Rows whose
    // thumbnail was made before the exit keep its cache key, which the next
    // start resets anyway, so the key is left out of the comparison.
    ListFileReader::Result back = ListFileReader::read(TestDir::read(list));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    back.rows.forEachRow([&](ImageNode& row) { back.rows.setImageId(&row, -1); });
    ImageTree expected;
    fill(expected, false);
    EXPECT_EQ(ListFileWriter::write(back.rows).toHex(), ListFileWriter::write(expected).toHex());
    EXPECT_TRUE(
        TestDir::read(user.dataFolder() + "config.ini").contains("fnlist=" + list.toUtf8()));
}

TEST(ListFileE2e, DamagedListStartsWithTheRowsBeforeTheDamageIsKeptAsideAndTold)
{
    TempUser user;
    ImageTree original;
    fill(original, false);
    QByteArray damaged = ListFileWriter::write(original);
    damaged.chop(40); // into the last row
    const QString list = useList(user, damaged);

    XWatcher x;
    Zintara z(user);
    // The window comes up first; the box telling of the damage comes over it.
    const uint32_t window = waitForWindow(x, "Zintara " ZINTARA_VERSION " [" + list + "]", z.pid());
    ASSERT_NE(window, 0u);
    const uint32_t box = waitForWindow(x, "Zintara", z.pid());
    ASSERT_NE(box, 0u) << "the damage was not told in the window";
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(box)}), 0);
    ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "Return"}), 0);
    ASSERT_TRUE(waitFor([&] { return x.findWindows("Zintara").size() == 1; }));
    exitFromTheKeyboard(z, window);

    const ListFileReader::Result saved = ListFileReader::read(TestDir::read(list));
    EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
    QStringList names;
    saved.rows.forEachRow([&names](const ImageNode& n) { names << n.entry().FileName; });
    EXPECT_EQ(names, QStringList({"/pics/parent.jpg", "/pics/child 1.jpg", "/pics/child 2.bmp",
                                  "/pics/sea.jpg", "/pics/twice.jpg", "/pics/twice.jpg"}));
    EXPECT_EQ(saved.rows.root()->child(3)->entry().FileSize, 0);

    // The damaged bytes are still on disk beside the list, and the log says where.
    const QFileInfoList beside =
        QDir(QFileInfo(list).path()).entryInfoList({"holidays.unreadable-*.zil"}, QDir::Files);
    ASSERT_EQ(beside.size(), 1);
    EXPECT_EQ(TestDir::read(beside[0].filePath()), damaged);
    EXPECT_TRUE(z.output().contains(beside[0].filePath().toUtf8())) << z.output().toStdString();
}
