/*
 * Drives the whole main window as a user would, through the add-folder action and through drag and
 * drop events, and reads the outcome from its image tree. The action returns when the adding is
 * done, so its rows are checked at once. A drop only leaves the paths behind to be added from the
 * event loop later, so those checks wait for the row count.
 */
#include "FileDialogAnswerer.h"
#include "TestFiles.h"
#include "app/MainActions.h"
#include "app/MainWindow.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegEncoder.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/rows/ImageTree.h"
#include "imagelist/ui/ImageListView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The directories are declared before the window, so they are destroyed after it and outlast
// anything it does with its files while closing.
struct Form
{
    TestDir program;
    TestDir home;
    TestDir pictures;
    MainWindow form{StartMode::StartNormal, {program.path() + "/", home.path() + "/Documents"}};

    Form() { form.show(); }

    QString jpeg(const QString& name)
    {
        return pictures.write(name, JpegEncoder::encode(Bitmap32(20, 10), 80));
    }
    QStringList names()
    {
        QStringList list;
        form.imageTree().forEachRow([&list](const ImageNode& n) { list << n.entry().FileName; });
        return list;
    }
    // Drags the paths over target from outside the program and lets go;
    // true when the drop was taken.
    static bool drop(QWidget* target, const QList<QUrl>& urls, QPoint at = QPoint(10, 10))
    {
        // The events keep only a pointer to this data. It can live on the stack because
        // sendEvent() delivers each event before it returns.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // As in a real drag, a target that refuses the enter or the move gets no drop.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

} // namespace

TEST(MainWindowAdding, AddFolderThroughTheRealBrowser)
{
    Form f;
    const QString a = f.jpeg("set/a.jpg");
    const QString b = f.jpeg("set/b.jpe");
    // Must exist before the action is triggered: trigger() blocks in the dialog's own event loop,
    // and only the answerer's timer can act there.
    FileDialogAnswerer answerer([&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(f.pictures.file("set"));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    f.form.actions().addFolderAct->trigger();
    EXPECT_TRUE(answerer.answered());
    QStringList names = f.names();
    names.sort();
    EXPECT_EQ(names, QStringList({a, b}));
    EXPECT_EQ(f.form.imageList()->model()->rowCount(), 2);
}

TEST(MainWindowAdding, DropsOnTheWindowAndOnTheListAreAdded)
{
    Form f;
    const QString one = f.jpeg("one.jpg");
    const QString two = f.jpeg("folder/two.jpg");
    const QString three = f.jpeg("three.jpg");

    // True means only that the window took the drop.
    EXPECT_TRUE(Form::drop(&f.form, {QUrl::fromLocalFile(one)}));
    // Taken once the drop has ended, not inside it.
    EXPECT_TRUE(f.names().isEmpty());
    // The 5000 ms are a limit, not a delay; the wait ends as soon as the row is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.names().size() == 1; }, 5000));

    // Item views receive drag events on their viewport, not on the view itself, and row positions
    // are relative to it.
    QWidget* list = f.form.imageList()->viewport();
    EXPECT_TRUE(Form::drop(
        list, {QUrl::fromLocalFile(f.pictures.file("folder")), QUrl::fromLocalFile(three)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.names().size() == 3; }, 5000));
    EXPECT_EQ(f.names(), QStringList({one, two, three}));

    // Nothing local: left alone.
    EXPECT_FALSE(Form::drop(list, {QUrl("https://example.com/picture.jpg")}));

    // Over a selected row the drop is refused; over another row it is taken.
    ImageListView* view = f.form.imageList();
    const QModelIndex second = view->imageModel()->index(1, 0);
    // Row 1 is selected and row 2 is not. The same file is dropped on both, and the list must grow
    // from three rows to four, by the accepted drop alone.
    view->selectionModel()->select(second,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QPoint overSecond = view->visualRect(second).center();
    const QPoint overThird = view->visualRect(view->imageModel()->index(2, 0)).center();
    const QString four = f.jpeg("four.jpg");
    EXPECT_FALSE(Form::drop(list, {QUrl::fromLocalFile(four)}, overSecond));
    EXPECT_TRUE(Form::drop(list, {QUrl::fromLocalFile(four)}, overThird));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.names().size() == 4; }, 5000));
}
