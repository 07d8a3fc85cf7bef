#include "platform/UserFolders.h"

#include "TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Sets a variable for one scope.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// The desktop's own name for the folder, from the user's folders file, and
// the usual one without that file.
TEST(UserFolders, ThePicturesFolderIsTheOneTheDesktopNames)
{
    const struct
    {
        QByteArray userDirs;
        const char* folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Fotos und Bilder\"\n",
         "/Fotos und Bilder"},
        {{}, "/Pictures"},
    };
    for (const auto& c : cases) {
        TestDir home;
        if (!c.userDirs.isEmpty())
            home.write(".config/user-dirs.dirs", c.userDirs);
        const ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
        const ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(home.file(".config")));
        EXPECT_EQ(UserFolders::picturesFolder(), home.path() + c.folder);
    }
}
