#include "effectsui/PluginMenu.h"

#include "TestFiles.h"
#include "app/MainWindow.h"
#include "effects/PluginRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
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
        for (const auto& [module, name] : modules)
            EXPECT_TRUE(
                QFile::copy(testModule(module), dir.file(QStringLiteral("plugin/") + name)));
    }
    QString path() const { return dir.path() + QStringLiteral("/"); }
};

// Waits for the registry's background load and lets its menu be filled.
void settleLoad(const PluginRegistry& registry)
{
    registry.count();
    QCoreApplication::processEvents();
}

// The box naming the modules left out, closed; "" when none is shown.
QString takeSkippedBox(QWidget* parent)
{
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("skippedModulesBox") && widget->isVisible())
            box = qobject_cast<QMessageBox*>(widget);
    if (!box)
        return QString();
    EXPECT_EQ(box->parentWidget(), parent);
    const QString text = box->text();
    box->close();
    return text;
}

} // namespace

TEST(PluginMenu, ListsTheLoadedPluginsOnly)
{
    ProgramFolder program({{"probe", "beta.zfp"},
                           {"probe_no_GetInfo", "broken.zfp"},
                           {"probe_newer", "newer.zfp"},
                           {"probe", "alpha.zfp"}});
    QMenu menu;
    std::unique_ptr<PluginRegistry> registry;
    initPluginManager(registry, GetKProcVersion(), program.path(), &menu, nullptr);
    ASSERT_NE(registry, nullptr);
    settleLoad(*registry);
    EXPECT_EQ(registry->count(), 2);
    EXPECT_EQ(captions(menu), (QStringList{"alpha", "beta"}));
    takeSkippedBox(nullptr);

    // A second run starts over instead of adding to the menu.
    initPluginManager(registry, GetKProcVersion() + 1, program.path(), &menu, nullptr);
    settleLoad(*registry);
    EXPECT_EQ(captions(menu), (QStringList{"alpha", "beta", "newer"}));
    takeSkippedBox(nullptr);

    freePluginManager(registry, &menu);
    EXPECT_EQ(registry, nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(PluginMenu, MissingFolderGivesAnEmptyRegistryAndMenu)
{
    TestDir program;
    QMenu menu;
    std::unique_ptr<PluginRegistry> registry;
    initPluginManager(registry, GetKProcVersion(), program.path() + QStringLiteral("/"), &menu,
                      nullptr);
    ASSERT_NE(registry, nullptr);
    settleLoad(*registry);
    EXPECT_EQ(registry->count(), 0);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(takeSkippedBox(nullptr), QString());
}

TEST(PluginMenu, ItemShowsThePluginsInfo)
{
    ProgramFolder program({{QStringLiteral("probe"), QStringLiteral("probe.zfp")}});
    QMenu menu;
    std::unique_ptr<PluginRegistry> registry;
    initPluginManager(registry, GetKProcVersion(), program.path(), &menu, nullptr);
    settleLoad(*registry);
    ASSERT_EQ(menu.actions().size(), 1);

    QString shown;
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
    MainWindow form(StartMode::StartNormal,
                    {program.path(), home.path() + QStringLiteral("/Documents")});
    ASSERT_NE(form.pluginRegistry(), nullptr);
    settleLoad(*form.pluginRegistry());
    EXPECT_EQ(form.pluginRegistry()->count(), 1);
    auto* menu = form.findChild<QMenu*>(QStringLiteral("Abouteffect1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(captions(*menu), QStringList{QStringLiteral("first")});
    // The window names the module it left out.
    const QString box = takeSkippedBox(&form);
    EXPECT_TRUE(box.contains(QStringLiteral("gone.zfp: "))) << box.toStdString();
}

// A module that never finishes loading holds up neither the start nor the
// window: the menu is filled from the event loop once the load is over, the
// module is left out after its time limit, and one box over the window names
// it and why, with every other module left out.
TEST(PluginMenu, AModuleThatSpinsWhileLoadingIsLeftOutAndNamedWithoutHoldingTheStart)
{
    ProgramFolder program({{QStringLiteral("probe"), QStringLiteral("alpha.zfp")},
                           {QStringLiteral("faulty_spin_on_load"), QStringLiteral("spin.zfp")},
                           {QStringLiteral("probe_newer"), QStringLiteral("newer.zfp")},
                           {QStringLiteral("probe"), QStringLiteral("zeta.zfp")}});
    qputenv("ZINTARA_EFFECT_TIME_LIMIT", "0.5");
    QMenu menu;
    QWidget window;
    std::unique_ptr<PluginRegistry> registry;
    initPluginManager(registry, GetKProcVersion(), program.path(), &menu, &window);
    qunsetenv("ZINTARA_EFFECT_TIME_LIMIT");
    ASSERT_NE(registry, nullptr);
    // Returned before the modules were loaded: nothing is listed until the
    // event loop runs.
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.actions().isEmpty(); }, 10000));
    EXPECT_EQ(captions(menu), (QStringList{"alpha", "zeta"}));
    EXPECT_EQ(registry->count(), 2);
    ASSERT_EQ(registry->skipped().size(), 2u);
    EXPECT_EQ(registry->skipped()[0].fileName, QStringLiteral("newer.zfp"));
    EXPECT_EQ(registry->skipped()[1].fileName, QStringLiteral("spin.zfp"));
    EXPECT_EQ(registry->skipped()[1].reason, QStringLiteral("spin did not finish within 0.5 s"));
    EXPECT_EQ(takeSkippedBox(&window),
              QStringLiteral("These effect modules were not loaded:\n\n"
                             "newer.zfp: Requires KProc Library version >= %1\n"
                             "spin.zfp: spin did not finish within 0.5 s")
                  .arg(GetKProcVersion() + 1));
    EXPECT_EQ(takeSkippedBox(&window), QString()) << "shown twice";
    // The modules that loaded work.
    EXPECT_EQ(registry->findByName(QStringLiteral("zeta"))->procName(0), QStringLiteral("Probe"));
    freePluginManager(registry, &menu);
}

// The window's start: a module that crashed while loading is named once with
// the note that it is left out, and the next start leaves it out untried.
TEST(PluginMenu, AModuleThatCrashedWhileLoadingIsLeftOutAtTheNextStart)
{
    ProgramFolder program({{QStringLiteral("faulty_on_load"), QStringLiteral("crash.zfp")},
                           {QStringLiteral("probe"), QStringLiteral("fine.zfp")}});
    TestDir home;
    const QString documents = home.path() + QStringLiteral("/Documents");
    const QString ending = QStringLiteral(". It is not tried again until its file changes.");
    const QString box[] = {
        "These effect modules were not loaded:\n\ncrash.zfp: crash stopped unexpectedly "
        "(segmentation fault)" +
            ending,
        "These effect modules were not loaded:\n\ncrash.zfp: crash stopped unexpectedly "
        "(segmentation fault) when last tried" +
            ending,
    };
    for (const QString& expected : box) {
        MainWindow form(StartMode::StartNormal, {program.path(), documents});
        settleLoad(*form.pluginRegistry());
        EXPECT_EQ(form.pluginRegistry()->count(), 1);
        EXPECT_EQ(takeSkippedBox(&form), expected);
    }
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/Zintara/failed-modules.txt")));
}
