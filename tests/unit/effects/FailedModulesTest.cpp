// Modules whose load crashed or hung are remembered in the data folder and
// left out, untried, until their file changes.
#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "effects/EffectHost.h"
#include "effects/FailedModules.h"
#include "effects/PluginRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <kproc.h>

namespace {

using namespace std::chrono_literals;

const QString kNotAgain = QStringLiteral(". It is not tried again until its file changes.");

// A module folder and a data folder, and a registry loading the one with
// its record in the other, as a start does.
struct Start
{
    TestDir modules;
    TestDir data;

    QString folder() const { return modules.path() + QStringLiteral("/"); }
    QString record() const { return data.file(FailedModules::fileName()); }
    QString install(const QString& testName, const QString& as) const
    {
        const QString path = modules.file(as);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testModule(testName), path)) << as.toStdString();
        return path;
    }

    struct Result
    {
        QStringList loaded;
        std::map<QString, QString> skipped; // file name: reason
    };
    Result load() const
    {
        PluginRegistry registry(GetKProcVersion());
        EffectHost::Limits limits = registry.effectHost().limits();
        limits.questions = 500ms;
        registry.effectHost().setLimits(limits);
        registry.keepFailuresIn(record());
        registry.loadFolder(folder(), QStringLiteral(".zfp"));
        Result result;
        for (int i = 0; i < registry.count(); ++i)
            result.loaded << registry.items(i)->name();
        for (const auto& s : registry.skipped())
            result.skipped[s.fileName] = s.reason;
        return result;
    }
    QStringList remembered() const
    {
        QStringList names;
        const FailedModules saved(record());
        for (const FailedModules::Entry& e : saved.entries())
            names << QFileInfo(e.path).fileName();
        return names;
    }
};

void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST(FailedModules, ACrashOrATimeOutIsRememberedAndNotTriedAgainWhileTheFileStaysTheSame)
{
    Start start;
    start.install("faulty_on_load", "crash.zfp");
    start.install("faulty_spin_on_load", "spin.zfp");
    start.install("probe_no_GetInfo", "invalid.zfp");
    start.install("probe", "good.zfp");

    const Start::Result first = start.load();
    EXPECT_EQ(first.loaded, QStringList{"good"});
    EXPECT_EQ(first.skipped.at("crash.zfp"),
              "crash stopped unexpectedly (segmentation fault)" + kNotAgain);
    EXPECT_EQ(first.skipped.at("spin.zfp"), "spin did not finish within 0.5 s" + kNotAgain);
    // A refusal costs nothing and is told the same at every load.
    EXPECT_EQ(first.skipped.at("invalid.zfp"), "Invalid plugin");
    EXPECT_EQ(start.remembered(), (QStringList{"crash.zfp", "spin.zfp"}));

    const Start::Result second = start.load();
    EXPECT_EQ(second.loaded, QStringList{"good"});
    EXPECT_EQ(second.skipped.at("crash.zfp"),
              "crash stopped unexpectedly (segmentation fault) when last tried" + kNotAgain);
    EXPECT_EQ(second.skipped.at("spin.zfp"),
              "spin did not finish within 0.5 s when last tried" + kNotAgain);
    EXPECT_EQ(second.skipped.at("invalid.zfp"), "Invalid plugin");
}

// Not tried at all: a remembered file that would load is still left out.
TEST(FailedModules, ARememberedFileIsNotLoaded)
{
    Start start;
    const QFileInfo good(start.install("probe", "good.zfp"));
    FailedModules record(start.record());
    record.remember(good, "good did not finish within 10 s");
    record.save();

    const Start::Result result = start.load();
    EXPECT_TRUE(result.loaded.isEmpty());
    EXPECT_EQ(result.skipped.at("good.zfp"),
              "good did not finish within 10 s when last tried" + kNotAgain);
}

TEST(FailedModules, AChangedFileIsTriedAgain)
{
    const struct
    {
        const char* what;
        const char* replacement; // the test module the file becomes
        bool newTimeOnly;        // else a byte is added
        bool loads;
    } cases[] = {
        {"touched, still crashing", "faulty_on_load", true, false},
        {"a byte longer", "faulty_on_load", false, false},
        {"replaced by a good module", "probe", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start start;
        const QString path = start.install("faulty_on_load", "m.zfp");
        const QDateTime before = QFileInfo(path).lastModified();
        start.load();
        ASSERT_EQ(start.remembered(), QStringList{"m.zfp"});

        start.install(c.replacement, "m.zfp");
        if (c.newTimeOnly) {
            setModified(path, before.addSecs(60));
        } else {
            setModified(path, before);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\0", 1);
            file.close();
            setModified(path, before);
        }
        const Start::Result again = start.load();
        if (c.loads) {
            EXPECT_EQ(again.loaded, QStringList{"m"});
            EXPECT_TRUE(start.remembered().isEmpty());
        } else {
            // Tried, failed afresh, and remembered as it is now.
            EXPECT_EQ(again.skipped.at("m.zfp"),
                      "m stopped unexpectedly (segmentation fault)" + kNotAgain);
            EXPECT_EQ(start.remembered(), QStringList{"m.zfp"});
            EXPECT_TRUE(start.load().skipped.at("m.zfp").contains("when last tried"));
        }
    }
}

TEST(FailedModules, ADeletedModuleLeavesTheRecordAndOtherFoldersStay)
{
    Start start;
    const QString crash = start.install("faulty_on_load", "crash.zfp");
    FailedModules record(start.record());
    record.remember(QFileInfo(testModule("faulty_spin_on_load")), "elsewhere");
    record.save();
    start.load();
    ASSERT_EQ(start.remembered(), (QStringList{"faulty_spin_on_load.zfp", "crash.zfp"}));

    QFile::remove(crash);
    start.load();
    EXPECT_EQ(start.remembered(), QStringList{"faulty_spin_on_load.zfp"});
}

// The modules load all the same; the next start tries the failed one again.
TEST(FailedModules, ARecordThatCannotBeWrittenCostsOnlyTheMemory)
{
    Start start;
    start.install("faulty_on_load", "crash.zfp");
    start.install("probe", "good.zfp");
    PluginRegistry registry(GetKProcVersion());
    registry.keepFailuresIn(start.data.file("missing-folder/") + FailedModules::fileName());
    registry.loadFolder(start.folder(), QStringLiteral(".zfp"));
    ASSERT_EQ(registry.count(), 1);
    EXPECT_EQ(registry.items(0)->name(), "good");
    ASSERT_EQ(registry.skipped().size(), 1u);
    EXPECT_EQ(registry.skipped()[0].reason,
              "crash stopped unexpectedly (segmentation fault)" + kNotAgain);
}

// Without a record (as tests and a registry of its own use it) every load
// tries every module.
TEST(FailedModules, WithoutARecordEveryLoadTriesEveryModule)
{
    Start start;
    start.install("faulty_on_load", "crash.zfp");
    for (int round = 0; round < 2; ++round) {
        PluginRegistry registry(GetKProcVersion());
        registry.loadFolder(start.folder(), QStringLiteral(".zfp"));
        ASSERT_EQ(registry.skipped().size(), 1u);
        EXPECT_EQ(registry.skipped()[0].reason, "crash stopped unexpectedly (segmentation fault)");
    }
    EXPECT_FALSE(QFileInfo::exists(start.record()));
}

TEST(FailedModules, TheRecordKeepsAnyPathAndMessageAndSkipsWhatIsNoEntry)
{
    const std::vector<FailedModules::Entry> entries = {
        {"/usr/lib/zintara/plugin/spin.zfp", 17032, 1767225600123, "spin did not finish within 10 s"},
        {"/home/u/odd\tname\n100%.zfp", 0, -5, "two\nlines\tand 50% \xc3\xa9"},
        {"/p/\xe2\x82\xac.zfp", 1, 2, ""},
    };
    const QByteArray text = FailedModules::format(entries);
    EXPECT_EQ(FailedModules::parse(text), entries);
    // One line per entry after the comment.
    EXPECT_EQ(text.count('\n'), 3 + 3);

    const struct
    {
        const char* what;
        QByteArray text;
        size_t entries;
    } cases[] = {
        {"empty", "", 0},
        {"no line break at the end", "1\t2\t/a.zfp\tr", 1},
        {"comments and blank lines", "# x\n\n1\t2\t/a.zfp\tr\n#\t1\t2\t3\n", 1},
        {"three fields", "1\t2\t/a.zfp\n", 0},
        {"five fields", "1\t2\t/a.zfp\tr\textra\n", 0},
        {"a size that is no number", "x\t2\t/a.zfp\tr\n", 0},
        {"a negative size", "-1\t2\t/a.zfp\tr\n", 0},
        {"a time past 64 bits", "1\t99999999999999999999\t/a.zfp\tr\n", 0},
        {"no path", "1\t2\t\tr\n", 0},
        {"an empty message", "1\t2\t/a.zfp\t\n", 1},
        {"a bad escape is taken as it is", "1\t2\t/a%zz.zfp\tr\n", 1},
        {"carriage returns", "1\t2\t/a.zfp\tr\r\n", 1},
        {"NUL bytes", QByteArray("1\t2\t/a\0.zfp\tr\n", 15), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FailedModules::parse(c.text).size(), c.entries);
    }
}

TEST(FailedModules, AnOversizedRecordReadsAsEmpty)
{
    TestDir dir;
    QByteArray text = "1\t2\t/a.zfp\tr\n";
    const QString small = dir.write("small.txt", text);
    text += QByteArray(FailedModules::MaxFileBytes, '#');
    const QString large = dir.write("large.txt", text);
    EXPECT_EQ(FailedModules(small).entries().size(), 1u);
    EXPECT_TRUE(FailedModules(large).entries().empty());
    EXPECT_TRUE(FailedModules(dir.file("missing.txt")).entries().empty());
}
