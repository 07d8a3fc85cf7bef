#include "control/StateFile.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(StateFile, FollowsXdgStateHomeOrTheDefault)
{
    const struct
    {
        const char* stateHome;
        const char* expected;
    } cases[] = {
        {"/srv/state", "/srv/state/zintara/current"},
        {"/srv/state/", "/srv/state/zintara/current"},
        {"", "/home/u/.local/state/zintara/current"},
        // Relative is not allowed by the base-directory rules.
        {"relative/state", "/home/u/.local/state/zintara/current"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        env.insert("HOME", "/home/u");
        if (*c.stateHome)
            env.insert("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(StateFile::defaultPath(env).toStdString(), c.expected) << c.stateHome;
    }
}

TEST(StateFile, OneLinePerMonitorWithItsOriginal)
{
    EXPECT_EQ(StateFile::contents({{"HDMI-1", "/d/w-1.bmp", "/p/één.jpg"},
                                   {"DP-2", "/d/w-2.bmp", "/p/2.jpg"}}),
              QByteArray("HDMI-1\t/p/\xc3\xa9\xc3\xa9n.jpg\nDP-2\t/p/2.jpg\n"));
    EXPECT_EQ(StateFile::contents({{"a\tb", "", "/p/line\nbreak\\x.jpg"}}),
              QByteArray("a\\tb\t/p/line\\nbreak\\\\x.jpg\n"));
    EXPECT_EQ(StateFile::contents({}), QByteArray());
}

TEST(StateFile, WriteMakesTheFolderAndReplacesTheFileWhole)
{
    TestDir dir;
    const QString path = dir.file("state/zintara/current");
    StateFile::write(path, {{"M", "/f", "/a.jpg"}, {"N", "/g", "/b.jpg"}});
    EXPECT_EQ(TestDir::read(path), QByteArray("M\t/a.jpg\nN\t/b.jpg\n"));
    StateFile::write(path, {{"M", "/f", "/c.jpg"}});
    EXPECT_EQ(TestDir::read(path), QByteArray("M\t/c.jpg\n"));

    // A file where the folder should be.
    const QString blocked = dir.write("blocker", "x") + "/zintara/current";
    EXPECT_THROW(StateFile::write(blocked, {{"M", "/f", "/a.jpg"}}), ZintaraError);
}
