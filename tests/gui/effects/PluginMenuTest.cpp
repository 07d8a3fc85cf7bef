/*
 * Checks how the plugin menu and its registry are filled and emptied, using module files copied
 * into a fresh program folder. Most tests pass such a folder, a menu and an unset registry pointer
 * to initPluginManager, then compare the registry's count with the captions in the menu. The
 * pointer stays with the test; freePluginManager resets it and empties the menu. The last test
 * goes through the main window instead, which does the same work from the program path it is
 * given.
 */
#include "effects/PluginMenu.h"

#include "TestFiles.h"
#include "app/TformZintaraZZX20.h"
#include "effects/TFXPlugins.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <kproc.h>

namespace {

QString testModule(const QString& name)
{
    return QStringLiteral(ZINTARA_BINARY_DIR "/test-modules/") + name + QStringLiteral(".zfp");
}

QStringList captions(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

// A program folder whose plugin/ holds the given test modules under new names.
struct ProgramFolder
{
    TestDir dir;
    explicit ProgramFolder(const QList<QPair<QString, QString>>& modules)
    {
        QDir().mkpath(dir.file(QStringLiteral("plugin")));
        // Each pair is the module to copy and its new file name. One module may appear twice, but
        // the new names must differ, because QFile::copy does not overwrite and would return
        // false.
        for (const auto& [module, name] : modules)
            EXPECT_TRUE(
                QFile::copy(testModule(module), dir.file(QStringLiteral("plugin/") + name)));
    }
    QString path() const { return dir.path() + QStringLiteral("/"); }
};

} // namespace

TEST(PluginMenu, ListsTheLoadedPluginsOnly)
{
    // beta.zfp is listed before alpha.zfp so that the expected captions show sorting by name and
    // not the order of copying. Of the four files, the one lacking GetInfo and the one wanting a
    // newer host stay out, which leaves a count of 2.
    ProgramFolder program({{"probe", "beta.zfp"},
                           {"probe_no_GetInfo", "broken.zfp"},
                           {"probe_newer", "newer.zfp"},
                           {"probe", "alpha.zfp"}});
    QMenu menu;
    std::unique_ptr<TFXPlugins> registry;
    initPluginManager(registry, GetKProcVersion(), program.path(), &menu, nullptr);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->Count(), 2);
    EXPECT_EQ(captions(menu), (QStringList{"alpha", "beta"}));

    // A second run starts over instead of adding to the menu.
    initPluginManager(registry, GetKProcVersion() + 1, program.path(), &menu, nullptr);
    // One version higher, the newer module loads as well. Had the first run's two entries stayed,
    // five captions would be listed here.
    EXPECT_EQ(captions(menu), (QStringList{"alpha", "beta", "newer"}));

    freePluginManager(registry, &menu);
    EXPECT_EQ(registry, nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(PluginMenu, MissingFolderGivesAnEmptyRegistryAndMenu)
{
    TestDir program;
    QMenu menu;
    std::unique_ptr<TFXPlugins> registry;
    initPluginManager(registry, GetKProcVersion(), program.path() + QStringLiteral("/"), &menu,
                      nullptr);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->Count(), 0);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(PluginMenu, ItemShowsThePluginsInfo)
{
    ProgramFolder program({{QStringLiteral("probe"), QStringLiteral("probe.zfp")}});
    QMenu menu;
    std::unique_ptr<TFXPlugins> registry;
    initPluginManager(registry, GetKProcVersion(), program.path(), &menu, nullptr);
    ASSERT_EQ(menu.actions().size(), 1);

    QString shown;
    // Triggering the action opens a modal box that blocks until it is closed, so the timer is
    // armed first and fires inside the box's own event loop. It keeps the text and then closes the
    // box.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    menu.actions().first()->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("probe Probe title\n      Probe subtitle\n\n"
                                                "Contains :\n1. Probe\n")))
        << shown.toStdString();
    freePluginManager(registry, &menu);
}

TEST(PluginMenu, MainWindowListsItsPluginFolder)
{
    ProgramFolder program({{QStringLiteral("probe"), QStringLiteral("first.zfp")},
                           {QStringLiteral("probe_no_GetProcName"), QStringLiteral("gone.zfp")}});
    TestDir home;
    TformZintaraZZX20 form(StartMode::StartNormal,
                           {program.path(), home.path() + QStringLiteral("/Documents")});
    ASSERT_NE(form.pluginRegistry(), nullptr);
    EXPECT_EQ(form.pluginRegistry()->Count(), 1);
    auto* menu = form.findChild<QMenu*>(QStringLiteral("Abouteffect1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(captions(*menu), QStringList{QStringLiteral("first")});
}
