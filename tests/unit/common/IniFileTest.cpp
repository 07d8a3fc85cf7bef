#include "common/IniFile.h"

#include "TestFiles.h"
#include "common/ZintaraError.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(IniFile, ReadsWithoutRegardToCaseAndTrimsValues)
{
    TestDir dir;
    const QString path = dir.write("a.ini", "[Main]\n  PPos =  3  \nname= spaced value \n");
    const IniFile ini(path);
    EXPECT_EQ(ini.readInteger("main", "ppos", 0), 3);
    EXPECT_EQ(ini.readString("MAIN", "NAME", ""), "spaced value");
    EXPECT_EQ(ini.readString("main", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("other", "name", "dflt"), "dflt");
}

TEST(IniFile, IntegerForms)
{
    struct Case
    {
        const char* text;
        std::optional<int32_t> expected;
    } cases[] = {
        {"42", 42},        {"-7", -7},          {"0x4058", 16472},
        {"0X4058", 16472}, {"0xFFFFFFFF", -1},  {"yes", {}},
        {"", {}},          {"12abc", {}},       {"1.5", {}},
        {"0x", {}},        {"0x1FFFFFFFF", {}}, {"99999999999", {}},
        {"0xZZ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::parseInteger(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(IniFile, ValuesAreCutAt2047Characters)
{
    TestDir dir;
    const QByteArray longValue(3000, 'x');
    const IniFile ini(dir.write("a.ini", "[s]\nk=" + longValue + "\n"));
    EXPECT_EQ(ini.readString("s", "k", "").size(), 2047);
}

TEST(IniFile, WriteKeepsForeignLinesAndReplacesInPlace)
{
    TestDir dir;
    const QString path = dir.write("a.ini", "; a comment\n[main]\nfoo=1\npPos=0\nbar=2\n\n"
                                            "[Other]\nkeep=me\n");
    IniFile ini(path);
    ini.writeInteger("MAIN", "ppos", 2);
    ini.writeString("main", "newKey", "v");
    ini.writeString("Fresh", "k", "x");
    ini.save();
    EXPECT_EQ(TestDir::read(path), "; a comment\n[main]\nfoo=1\nppos=2\nbar=2\nnewKey=v\n\n"
                                   "[Other]\nkeep=me\n\n[Fresh]\nk=x\n");
}

TEST(IniFile, FloatUsesTheLocaleSeparator)
{
    TestDir dir;
    const QString path = dir.file("f.ini");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale c = QLocale::c();
    {
        IniFile ini(path);
        ini.writeFloat("s", "comma", 0.000115740740740741, german);
        ini.writeFloat("s", "point", 1.0 / 3.0, c);
        ini.save();
    }
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("s", "comma", ""), "0,000115740740740741");
    EXPECT_EQ(ini.readString("s", "point", ""), "0.333333333333333");
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "comma", -1, german), 0.000115740740740741);
    // Written with a decimal comma, read where the separator is a point.
    EXPECT_EQ(ini.readFloat("s", "comma", -1, c), -1);
    EXPECT_EQ(ini.readFloat("s", "missing", -2, c), -2);
}

TEST(IniFile, FailedSaveReportsAndKeepsThePreviousFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through read-only permissions";
    TestDir dir;
    const QString path = dir.write("ro.ini", "[main]\npPos=2\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    IniFile ini(path);
    ini.writeInteger("main", "pPos", 3);
    try {
        ini.save();
        FAIL() << "save succeeded on a read-only file";
    } catch (const ZintaraError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + path + ". Permission denied");
    }
    EXPECT_EQ(TestDir::read(path), "[main]\npPos=2\n");
}

TEST(IniFile, FailedSaveInAMissingFolderReports)
{
    TestDir dir;
    IniFile ini(dir.file("no/such/folder/config.ini"));
    ini.writeInteger("main", "pPos", 3);
    EXPECT_THROW(ini.save(), ZintaraError);
}
