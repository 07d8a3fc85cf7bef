#include "TestFiles.h"
#include "app/MainWindow.h"
#include "imagelist/ui/SortOrderDialog.h"
#include "onlineui/AboutDialog.h"
#include "platform/AutostartEntry.h"
#include "platform/LinkOpener.h"
#include "settings/Settings.h"
#include "settingsui/OptionsDialog.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// What a screen reader meets when it walks a window: every control that can
// take the focus must say what it is. The walk goes through the same
// accessibility interfaces Qt hands to the desktop's accessibility bus.
namespace {

QString describe(QAccessibleInterface* face)
{
    const QObject* object = face->object();
    return QStringLiteral("%1 %2 (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString())
        .arg(int(face->role()));
}

void walk(QAccessibleInterface* face, QStringList& unnamed, int depth = 0)
{
    // Rows and cells of a list are its content, read out by the list; the
    // controls are what has an object of its own.
    if (!face || !face->isValid() || !face->object() || depth > 40)
        return;
    const QAccessible::State state = face->state();
    if (state.focusable && !state.invisible && !state.disabled &&
        face->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(face);
    for (int i = 0; i < face->childCount(); ++i)
        walk(face->child(i), unnamed, depth + 1);
}

QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

// Every page of every tab widget in the window, each shown in turn.
QStringList unnamedOnEveryPage(QWidget* window)
{
    QStringList unnamed = unnamedControls(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            unnamed << unnamedControls(window);
        }
    }
    unnamed.removeDuplicates();
    return unnamed;
}

std::string listed(const QStringList& controls)
{
    return controls.join(QStringLiteral("; ")).toStdString();
}

struct NoAutostart : AutostartEntry
{
    bool exists() const override { return false; }
    void write(const QString&, const QString&) override {}
    void remove() override {}
};

struct NoOpener : LinkOpener
{
    void open(const QString&) override {}
};

void show(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

} // namespace

TEST(AccessibilityWalk, EveryFocusableControlOfEveryWindowHasAName)
{
    TestDir program, home;
    MainWindow form(StartMode::StartNormal, {program.path() + "/", home.path() + "/Documents"});
    show(form);
    EXPECT_EQ(listed(unnamedOnEveryPage(&form)), "") << "main window";

    Settings settings;
    OptionsDialog options(settings, std::make_unique<NoAutostart>(), "/usr/bin/zintara");
    show(options);
    EXPECT_EQ(listed(unnamedOnEveryPage(&options)), "") << "options";

    SortOrderDialog sort;
    show(sort);
    EXPECT_EQ(listed(unnamedOnEveryPage(&sort)), "") << "sort order";

    NoOpener opener;
    QPixmap logo(64, 64);
    logo.fill(Qt::darkGreen);
    AboutDialog about{QIcon(logo), opener};
    show(about);
    EXPECT_EQ(listed(unnamedOnEveryPage(&about)), "") << "about";

    // "Add folder" asks with the toolkit's own folder chooser.
    QFileDialog folder(nullptr, QStringLiteral("Select Folder"), home.path());
    folder.setFileMode(QFileDialog::Directory);
    folder.setOption(QFileDialog::ShowDirsOnly);
    folder.setOption(QFileDialog::DontUseNativeDialog);
    show(folder);
    EXPECT_EQ(listed(unnamedOnEveryPage(&folder)), "") << "add folder";
}
