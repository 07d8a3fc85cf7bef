/*
 * Tests how EffectModule opens a plug-in's shared object, refuses unsuitable ones and reads the
 * texts of those it accepts. loadFailure turns one load into a message that can be compared, and
 * isLoaded asks the dynamic linker whether a file is still mapped. Together they show that a load,
 * failed or not, gives back what it took. The remaining tests load the probe module and read its
 * procs and parameter definitions.
 */
#include "effects/host/EffectModule.h"

#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <kproc.h>

namespace {

// Asked of the library at startup, so the version tests work relative to it and need no fixed
// number.
const int32_t libraryVersion = GetKProcVersion();

// The message Load fails with, or "" when it loads.
QString loadFailure(const QString& path, int32_t version = libraryVersion)
{
    // Local, so whatever a successful load holds is released on return and does not affect later
    // isLoaded checks.
    EffectModule plugin(version);
    try {
        plugin.load(path);
    } catch (const ZintaraError& error) {
        EXPECT_EQ(plugin.handle(), nullptr);
        return error.message();
    }
    EXPECT_NE(plugin.handle(), nullptr);
    return QString();
}

bool isLoaded(const QString& path)
{
    // RTLD_NOLOAD maps nothing: it gives a handle when the file is already loaded and null
    // otherwise. That handle adds a reference, so it has to be closed again, or the check itself
    // would keep the module mapped.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// A copy of the probe under a name of our choosing.
QString copyProbe(const TestDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    EXPECT_TRUE(QFile::copy(testModule(QStringLiteral("probe")), path)) << name.toStdString();
    return path;
}

} // namespace

TEST(EffectModule, LoadsTheProbeAndReadsItsInfo)
{
    EffectModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    EXPECT_EQ(plugin.name(), QStringLiteral("probe"));
    EXPECT_EQ(plugin.infoTitle(), QStringLiteral("Probe title"));
    EXPECT_EQ(plugin.infoSubtitle(), QStringLiteral("Probe subtitle"));
    EXPECT_EQ(plugin.infoText(), QStringLiteral("Records what it is given"));
    EXPECT_EQ(plugin.procCount(), 6);
    EXPECT_EQ(plugin.procName(0), QStringLiteral("Probe"));
    EXPECT_EQ(plugin.procGroup(3), QStringLiteral("test"));
}

TEST(EffectModule, FailsWithTheReason)
{
    TestDir dir;
    const QString text = dir.write(QStringLiteral("text.zfp"), "not a shared object\n");
    const QString missing = dir.file(QStringLiteral("missing.zfp"));
    EXPECT_EQ(loadFailure(missing), missing + QStringLiteral(" not found"));
    // A folder exists but is reported like a missing file; the text file gets as far as the loader
    // and fails there.
    EXPECT_EQ(loadFailure(dir.path()), dir.path() + QStringLiteral(" not found"));
    EXPECT_EQ(loadFailure(text), QStringLiteral("Error loading ") + text);
    for (const char* name : {"GetProcCount", "GetProcName", "GetProcGroup", "GetParamsLength",
                             "GetParams", "InvokeProc", "GetInfo"}) {
        // The message does not say which entry point was the trouble, so the name is added to the
        // test output.
        EXPECT_EQ(loadFailure(testModule(QStringLiteral("probe_no_") + QLatin1String(name))),
                  QStringLiteral("Invalid plugin"))
            << name;
    }
}

TEST(EffectModule, RequiredVersionIsComparedWithTheLibrarys)
{
    const QString probe = testModule(QStringLiteral("probe"));
    const QString newer = testModule(QStringLiteral("probe_newer"));
    EXPECT_EQ(loadFailure(probe), QString());
    EXPECT_EQ(loadFailure(newer),
              QStringLiteral("Requires KProc Library version >= %1").arg(libraryVersion + 1));
    // The same file is accepted once the version passed in reaches the one it requires; an equal
    // version is enough.
    EXPECT_EQ(loadFailure(newer, libraryVersion + 1), QString());
    EXPECT_EQ(loadFailure(probe, libraryVersion - 1),
              QStringLiteral("Requires KProc Library version >= %1").arg(libraryVersion));
    // Signed: a library version below zero refuses a module that needs 2.
    EXPECT_NE(loadFailure(probe, -1), QString());
}

TEST(EffectModule, AFailedLoadReleasesTheModuleExactlyOnce)
{
    for (const QString& name :
         {QStringLiteral("probe_newer"), QStringLiteral("probe_no_GetInfo")}) {
        const QString path = testModule(name);
        // Our own reference keeps the module mapped while Load opens and
        // releases its own.
        void* ours = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(ours, nullptr);
        EXPECT_NE(loadFailure(path), QString());
        // Our reference and the one taken by the load make two. One release leaves one, so the
        // module is still mapped here; two would leave none. If the load released nothing, the
        // module would still be mapped after our own dlclose below.
        EXPECT_TRUE(isLoaded(path)) << "released twice: " << name.toStdString();
        dlclose(ours);
        EXPECT_FALSE(isLoaded(path)) << "never released: " << name.toStdString();
    }
}

TEST(EffectModule, UnloadAndDestructionReleaseTheModule)
{
    TestDir dir;
    // A copy is a separate file to the dynamic linker, so a probe loaded elsewhere in this process
    // cannot keep this path mapped.
    const QString path = copyProbe(dir, QStringLiteral("probe.zfp"));
    {
        EffectModule plugin(libraryVersion);
        plugin.load(path);
        EXPECT_TRUE(isLoaded(path));
        plugin.unload();
        EXPECT_FALSE(isLoaded(path));
        // Loaded again and left so, which makes the end of the scope test the destructor.
        plugin.load(path);
    }
    EXPECT_FALSE(isLoaded(path));
}

TEST(EffectModule, ProcIndexIsCaseSensitive)
{
    EffectModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    EXPECT_EQ(plugin.procIndex(QStringLiteral("Probe")), 0);
    EXPECT_EQ(plugin.procIndex(QStringLiteral("PROBE")), -1);
    // Mix and mix are two procs that differ in case alone, so a lookup that ignored case would
    // confuse them; MIX matches neither.
    EXPECT_EQ(plugin.procIndex(QStringLiteral("Mix")), 2);
    EXPECT_EQ(plugin.procIndex(QStringLiteral("mix")), 3);
    EXPECT_EQ(plugin.procIndex(QStringLiteral("MIX")), -1);
    EXPECT_EQ(plugin.procIndex(QString()), -1);
}

TEST(EffectModule, TextsWithoutTerminatorKeep255Characters)
{
    EffectModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    EXPECT_EQ(plugin.procName(4), QString(255, QLatin1Char('N')));
    EXPECT_EQ(plugin.procGroup(4), QString(255, QLatin1Char('G')));
    // The name cut to 255 characters is also the one that procIndex compares, so a name that was
    // read can be looked up again.
    EXPECT_EQ(plugin.procIndex(QString(255, QLatin1Char('N'))), 4);
}

TEST(EffectModule, DefinitionIsTakenWholeWithItsNulCharacters)
{
    EffectModule plugin(libraryVersion);
    plugin.load(testModule(QStringLiteral("probe")));
    const QString nul = plugin.paramDefinition(5);
    // The length is given because the text has a NUL inside: 9 + 1 + 9 = 19 characters. Without
    // it, the expected string would end after the first parameter.
    EXPECT_EQ(nul, QString::fromUtf8("x:byte=1;\0y:byte=2;", 19));
    EXPECT_EQ(plugin.paramDefinition(1), QString());
}
