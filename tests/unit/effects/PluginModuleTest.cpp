// The plug-ins as Zintara sees them: every answer comes from the module
// running in the effect host, with the same texts and failures as a module
// loaded in place.
#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "effects/PluginRegistry.h"

#include <QFile>
#include <gtest/gtest.h>
#include <kproc.h>

namespace {

// Read once and used both as the version offered to the modules and to work out the version named
// in a failure message.
const int32_t libraryVersion = GetKProcVersion();

// The message Load fails with, or "" when it loads.
QString loadFailure(const QString& path, int32_t version = libraryVersion)
{
    PluginModule plugin(version);
    // Both outcomes also check isLoaded, so a load that throws must not leave the module half
    // loaded. The empty text for success cannot be confused with a failure as long as every
    // failure has a message.
    try {
        plugin.load(path);
    } catch (const ZintaraError& error) {
        EXPECT_FALSE(plugin.isLoaded());
        return error.message();
    }
    EXPECT_TRUE(plugin.isLoaded());
    return QString();
}

// A copy of the probe under a name of our choosing.
QString copyProbe(const TestDir& dir, const QString& name)
{
    // A module takes its name from its file, so copies of one probe can stand for several modules.
    const QString path = dir.file(name);
    EXPECT_TRUE(QFile::copy(testModule(QStringLiteral("probe")), path)) << name.toStdString();
    return path;
}

// Whether a file is mapped into this process.
bool mappedHere(const QString& path)
{
    // The system lists mapped files here by their path in native bytes, hence encodeName for the
    // comparison.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

} // namespace

TEST(PluginModule, LoadsTheProbeInTheHostAndReadsItsInfo)
{
    PluginModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    EXPECT_EQ(plugin.name(), QStringLiteral("probe"));
    EXPECT_EQ(plugin.infoTitle(), QStringLiteral("Probe title"));
    EXPECT_EQ(plugin.infoSubtitle(), QStringLiteral("Probe subtitle"));
    EXPECT_EQ(plugin.infoText(), QStringLiteral("Records what it is given"));
    EXPECT_EQ(plugin.procCount(), 6);
    EXPECT_EQ(plugin.procName(0), QStringLiteral("Probe"));
    EXPECT_EQ(plugin.procGroup(3), QStringLiteral("test"));
    // Has to be asked while the module is loaded; after unload the answer would prove nothing.
    EXPECT_FALSE(mappedHere(testModule(QStringLiteral("probe"))))
        << "module code runs inside Zintara";
    plugin.unload();
    // An unloaded module throws when questioned, rather than claiming to have no procs.
    EXPECT_THROW(plugin.procCount(), ZintaraError);
}

TEST(PluginModule, LoadFailuresKeepTheirMessages)
{
    TestDir dir;
    const QString text = dir.write(QStringLiteral("text.zfp"), "not a shared object\n");
    const QString missing = dir.file(QStringLiteral("missing.zfp"));
    EXPECT_EQ(loadFailure(missing), missing + QStringLiteral(" not found"));
    // A folder gets the same answer as a missing file. A file that exists but is not a shared
    // object fails later, with a message of its own.
    EXPECT_EQ(loadFailure(dir.path()), dir.path() + QStringLiteral(" not found"));
    EXPECT_EQ(loadFailure(text), QStringLiteral("Error loading ") + text);
    // Each of these modules lacks the one function in its name, which shows that all seven are
    // required.
    for (const char* name : {"GetProcCount", "GetProcName", "GetProcGroup", "GetParamsLength",
                             "GetParams", "InvokeProc", "GetInfo"}) {
        EXPECT_EQ(loadFailure(testModule(QStringLiteral("probe_no_") + QLatin1String(name))),
                  QStringLiteral("Invalid plugin"))
            << name;
    }
    const QString newer = testModule(QStringLiteral("probe_newer"));
    EXPECT_EQ(loadFailure(newer),
              QStringLiteral("Requires KProc Library version >= %1").arg(libraryVersion + 1));
    // The same file loads once the caller claims the higher version, so the check goes by the
    // number given to the constructor and not by the installed library.
    EXPECT_EQ(loadFailure(newer, libraryVersion + 1), QString());
}

TEST(PluginModule, QuestionsGetTheModulesAnswers)
{
    PluginModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    // Two procs differ only in case, so the lookup must be exact: "Mix" and "mix" have their own
    // indexes and "MIX" has none.
    EXPECT_EQ(plugin.procIndex(QStringLiteral("Mix")), 2);
    EXPECT_EQ(plugin.procIndex(QStringLiteral("mix")), 3);
    EXPECT_EQ(plugin.procIndex(QStringLiteral("MIX")), -1);
    EXPECT_EQ(plugin.procIndex(QString()), -1);
    // Names and groups of 255 characters must arrive in full, and such a name must also work as a
    // search key.
    EXPECT_EQ(plugin.procName(4), QString(255, QLatin1Char('N')));
    EXPECT_EQ(plugin.procGroup(4), QString(255, QLatin1Char('G')));
    EXPECT_EQ(plugin.procIndex(QString(255, QLatin1Char('N'))), 4);
    // The explicit length keeps the zero byte inside the text: 9 characters, the zero and 9 more
    // make 19. Without it the expected text would end at the zero.
    EXPECT_EQ(plugin.paramDefinition(5), QString::fromUtf8("x:byte=1;\0y:byte=2;", 19));
    EXPECT_EQ(plugin.paramDefinition(1), QString());
}

TEST(PluginRegistry, LoadFolderKeepsTheGoodModulesInNameOrder)
{
    // The folder mixes modules that must load with entries that must be passed over: a hidden
    // file, another extension, modules that fail to load, plain text, and a folder with a link to
    // it. One bad entry must not end the scan.
    TestDir dir;
    copyProbe(dir, QStringLiteral("zeta.zfp"));
    copyProbe(dir, QStringLiteral("alpha.zfp"));
    copyProbe(dir, QStringLiteral("Upper.ZFP"));
    copyProbe(dir, QStringLiteral("two.dots.zfp"));
    copyProbe(dir, QStringLiteral(".hidden.zfp"));
    copyProbe(dir, QStringLiteral("other.so"));
    QFile::copy(testModule(QStringLiteral("probe_newer")), dir.file(QStringLiteral("newer.zfp")));
    QFile::copy(testModule(QStringLiteral("probe_no_InvokeProc")),
                dir.file(QStringLiteral("noinvoke.zfp")));
    dir.write(QStringLiteral("text.zfp"), "plain text");
    dir.write(QStringLiteral("folder.zfp/inside.zfp"), "x");
    QFile::link(dir.file(QStringLiteral("folder.zfp")), dir.file(QStringLiteral("dirlink.zfp")));
    QFile::link(dir.file(QStringLiteral("alpha.zfp")), dir.file(QStringLiteral("link.zfp")));

    PluginRegistry registry(libraryVersion);
    registry.loadFolder(dir.path() + QStringLiteral("/"), QStringLiteral(".zfp"));
    QStringList names;
    for (int i = 0; i < registry.count(); ++i)
        names << registry.items(i)->name();
    // Capitals sort before small letters, so "Upper" leads. The extension matches in any case,
    // only the last one is cut from "two.dots", and a link to a file goes by the link's own name.
    EXPECT_EQ(names, (QStringList{"Upper", "alpha", "link", "two.dots", "zeta"}));

    // A second scan starts over.
    registry.loadFolder(dir.path() + QStringLiteral("/nowhere/"), QStringLiteral(".zfp"));
    // A folder that does not exist is no error; it just leaves the registry empty.
    EXPECT_EQ(registry.count(), 0);
}

TEST(PluginRegistry, FindByNameIsCaseSensitiveAndTakesTheFirst)
{
    TestDir dir;
    PluginRegistry registry(libraryVersion);
    // Both files give the name "probe". The registry keeps duplicates, and the lookup returns the
    // one added first.
    registry.add(copyProbe(dir, QStringLiteral("probe.zfp")));
    registry.add(testModule(QStringLiteral("probe")));
    ASSERT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.findByName(QStringLiteral("probe")), registry.items(0));
    EXPECT_EQ(registry.findByName(QStringLiteral("Probe")), nullptr);
    EXPECT_EQ(registry.findByName(QString()), nullptr);
}

TEST(PluginRegistry, AddPassesTheFailureOnAndAddsNothing)
{
    PluginRegistry registry(libraryVersion);
    // Unlike loadFolder, which skips a bad module, add lets the error through to its caller, and
    // the list must be unchanged afterwards.
    EXPECT_THROW(registry.add(testModule(QStringLiteral("probe_no_GetParams"))), ZintaraError);
    EXPECT_EQ(registry.count(), 0);
}
