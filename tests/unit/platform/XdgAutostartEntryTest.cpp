#include "platform/XdgAutostartEntry.h"

#include "DesktopExec.h"
#include "TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(XdgAutostartEntry, ExecLineGivesADesktopBackTheProgramAndItsSwitch)
{
    const QString programs[] = {
        "/usr/lib/zintara/zintara",      "/opt/My Programs/zintara",
        "/home/ann/\"quoted\"/zintara",  "/home/ann/it's/zintara",
        "/home/ann/back\\slash/zintara", "/home/ann/$HOME/`id`/zintara",
        "/home/ann/100%/%f/zintara",     "/home/ann/line\nbreak\tand tab/zintara",
        "/home/jörg/壁紙/zintara",       "/a;b|c&d>e<f~g*h?i#j(k)/zintara",
    };
    for (const QString& program : programs) {
        for (const char* startSwitch : {"-0", "-1", "-2"}) {
            const QByteArray file = XdgAutostartEntry::fileText(program, startSwitch);
            // The value stays on its one line.
            EXPECT_EQ(file.count('\n'), 4) << file.constData();
            EXPECT_EQ(DesktopExec::value(file, "Type"), "Application");
            EXPECT_EQ(DesktopExec::value(file, "Name"), "Zintara");
            const auto exec = DesktopExec::value(file, "Exec");
            ASSERT_TRUE(exec) << file.constData();
            EXPECT_EQ(DesktopExec::arguments(*exec), QStringList({program, startSwitch}))
                << file.constData();
        }
    }
    // A plain path: in double quotes, a space and the switch.
    EXPECT_EQ(XdgAutostartEntry::execValue("/usr/bin/zintara", "-1"), "\"/usr/bin/zintara\" -1");
}

TEST(XdgAutostartEntry, WritesReplacesAndRemovesTheFile)
{
    TestDir dir;
    // The autostart folder does not exist yet on a fresh account.
    XdgAutostartEntry entry(dir.path() + "/config/autostart/");
    EXPECT_FALSE(entry.exists());
    entry.remove();

    entry.write("/usr/bin/zintara", "-2");
    ASSERT_TRUE(entry.exists());
    EXPECT_EQ(entry.filePath(), dir.path() + "/config/autostart/Zintara.desktop");
    entry.write("/usr/bin/zintara", "-0");
    EXPECT_EQ(TestDir::read(entry.filePath()),
              XdgAutostartEntry::fileText("/usr/bin/zintara", "-0"));
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(QDir(dir.path() + "/config/autostart").entryList(QDir::Files | QDir::Hidden),
              QStringList({"Zintara.desktop"}));

    entry.remove();
    EXPECT_FALSE(entry.exists());
}

TEST(XdgAutostartEntry, FailuresAreSilent)
{
    TestDir dir;
    // The folder cannot be made: a file is where its parent should be.
    const QString blocker = dir.write("config", "not a folder");
    XdgAutostartEntry entry(blocker + "/autostart/");
    entry.write("/usr/bin/zintara", "-1");
    EXPECT_FALSE(entry.exists());
    entry.remove();
}

TEST(XdgAutostartEntry, UserFolderFollowsTheConfigurationHome)
{
    TestDir dir;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString folder = XdgAutostartEntry::userFolder();
    if (before.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
    EXPECT_EQ(folder, dir.path() + "/autostart/");
}

TEST(DesktopExec, StrictReaderRefusesWhatADesktopWouldMisread)
{
    // The reader of the tests must itself refuse bad lines, or the round
    // trip above would prove nothing.
    for (const char* bad : {"\"/opt/a$b\" -1", "\"/opt/a`b\" -1", "\"/opt/open -1",
                            "\"/opt/a\\qb\" -1", "\"/opt/100%\" -1", "/opt/a;b -1"})
        EXPECT_FALSE(DesktopExec::arguments(bad)) << bad;
    EXPECT_EQ(DesktopExec::arguments("/opt/my program -1"),
              QStringList({"/opt/my", "program", "-1"}));
    EXPECT_EQ(DesktopExec::arguments("\"/opt/my program\" -1"),
              QStringList({"/opt/my program", "-1"}));
}
