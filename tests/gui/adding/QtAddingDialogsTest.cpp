#include "imagelist/ui/QtAddingDialogs.h"

#include "FileDialogAnswerer.h"
#include "TestFiles.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

void typeAndAccept(QFileDialog& dialog, const QString& text)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(text);
    static_cast<QDialog&>(dialog).accept(); // QFileDialog hides it
}

} // namespace

TEST(QtAddingDialogs, FilterPatternsAreSeparatedBySpaces)
{
    EXPECT_EQ(QtAddingDialogs::qtFilter("All (*.bmp;*.jpg;*.jpe;*.jpeg)|*.bmp;*.jpg;*.jpe;*.jpeg|"
                                        "JPEG|*.jpg;*.jpe;*.jpeg|Bitmap|*.bmp"),
              "All (*.bmp *.jpg *.jpe *.jpeg);;JPEG (*.jpg *.jpe *.jpeg);;Bitmap (*.bmp)");
}

TEST(QtAddingDialogs, OpenDialogTakesSeveralFilesInItsOrder)
{
    TestDir dir;
    const QString b = dir.write("b.bmp", "x");
    const QString a = dir.write("a.jpg", "x");
    QtAddingDialogs dialogs(nullptr);
    QString filterShown;
    QString openedAt;
    bool several = false;
    FileDialogAnswerer answerer([&](QFileDialog& dialog) {
        filterShown = dialog.selectedNameFilter();
        several = dialog.fileMode() == QFileDialog::ExistingFiles;
        openedAt = dialog.directory().absolutePath();
        typeAndAccept(dialog, "\"b.bmp\" \"a.jpg\"");
    });
    const QStringList chosen = dialogs.runOpenFilesDialog(
        "All (*.bmp;*.jpg;*.jpe;*.jpeg)|*.bmp;*.jpg;*.jpe;*.jpeg|JPEG|*.jpg;*.jpe;*.jpeg",
        dir.path());
    EXPECT_TRUE(answerer.answered());
    EXPECT_EQ(openedAt, dir.path());
    EXPECT_EQ(chosen, QStringList({b, a}));
    EXPECT_EQ(filterShown, "All (*.bmp *.jpg *.jpe *.jpeg)");
    EXPECT_TRUE(several);
}

TEST(QtAddingDialogs, FolderBrowserStartsAtTheLastFolderAndReturnsTheChoice)
{
    TestDir dir;
    QDir().mkpath(dir.file("last/inner"));
    QtAddingDialogs dialogs(nullptr);
    QString openedAt;
    QString title;
    bool foldersOnly = false;
    FileDialogAnswerer answerer([&](QFileDialog& dialog) {
        openedAt = dialog.directory().absolutePath();
        title = dialog.windowTitle();
        foldersOnly = dialog.fileMode() == QFileDialog::Directory;
        typeAndAccept(dialog, dir.file("last/inner"));
    });
    EXPECT_EQ(dialogs.browseForFolder("Select Folder", dir.file("last")), dir.file("last/inner"));
    EXPECT_EQ(openedAt, dir.file("last"));
    EXPECT_EQ(title, "Select Folder");
    EXPECT_TRUE(foldersOnly);
}

TEST(QtAddingDialogs, CancelGivesNothing)
{
    QtAddingDialogs dialogs(nullptr);
    {
        FileDialogAnswerer answerer([](QFileDialog& dialog) { dialog.reject(); });
        EXPECT_TRUE(dialogs.runOpenFilesDialog("JPEG|*.jpg", QString()).isEmpty());
    }
    FileDialogAnswerer answerer([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(dialogs.browseForFolder("Select Folder", QString()).isEmpty());
}
