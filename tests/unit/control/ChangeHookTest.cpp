#include "control/ChangeHook.h"

#include <gtest/gtest.h>

TEST(ChangeHook, SplitsAsADesktopEntryExecLine)
{
    const struct
    {
        const char* line;
        std::optional<QStringList> words;
    } cases[] = {
        {"wal -i %f", QStringList{"wal", "-i", "%f"}},
        {"  spaced\t out  ", QStringList{"spaced", "out"}},
        {R"(notify-send "Zintara changed" %m)", QStringList{"notify-send", "Zintara changed", "%m"}},
        {R"("a \"quoted\" \$HOME \`x\` \\ end")", QStringList{R"(a "quoted" $HOME `x` \ end)"}},
        {R"("\n stays")", QStringList{R"(\n stays)"}},
        {R"(pre"in side"post)", QStringList{"prein sidepost"}},
        {R"("")", QStringList{""}},
        // A shell's characters are nothing special: no shell runs them.
        {"echo $HOME; rm -rf ~ | tee", QStringList{"echo", "$HOME;", "rm", "-rf", "~", "|", "tee"}},
        {R"("open)", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
}

TEST(ChangeHook, FieldCodesBecomeTheMonitorsPictures)
{
    const ShownPicture shown{"DP-1", "/data/wallpaperZZX-1.bmp", "/pics/a b.jpg"};
    EXPECT_EQ(expandFieldCodes({"x", "%f", "--orig=%o", "%m:%m", "100%%", "%x", "%", "a%"}, shown),
              QStringList({"x", "/data/wallpaperZZX-1.bmp", "--orig=/pics/a b.jpg", "DP-1:DP-1",
                           "100%", "%x", "%", "a%"}));
    // What a picture's name holds is not read again as a code.
    EXPECT_EQ(expandFieldCodes({"%o"}, {"m", "f", "/p/%m%f.jpg"}), QStringList{"/p/%m%f.jpg"});
}

struct Recorder
{
    struct Run
    {
        QString program;
        QStringList arguments;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    QStringList told;
    bool starts = true;

    ChangeHook hook()
    {
        return ChangeHook([this](const QString& t) { told << t; },
                          [this](const QString& p, const QStringList& a, QString& reason) {
                              runs.push_back({p, a});
                              if (!starts)
                                  reason = "No such file or directory";
                              return starts;
                          });
    }
};

const std::vector<ShownPicture> kTwo = {{"HDMI-1", "/d/w-1.bmp", "/p/1.jpg"},
                                        {"DP-2", "/d/w-2.bmp", "/p/2.jpg"}};

TEST(ChangeHook, RunsOncePerMonitorWithItsArguments)
{
    Recorder r;
    ChangeHook hook = r.hook();
    hook.run("record %m %f %o", kTwo);
    EXPECT_EQ(r.runs, (std::vector<Recorder::Run>{{"record", {"HDMI-1", "/d/w-1.bmp", "/p/1.jpg"}},
                                                   {"record", {"DP-2", "/d/w-2.bmp", "/p/2.jpg"}}}));
    EXPECT_TRUE(r.told.isEmpty());
    r.runs.clear();
    hook.run("", kTwo);
    hook.run("   ", kTwo);
    EXPECT_TRUE(r.runs.empty());
}

TEST(ChangeHook, AFailureIsToldOnceUntilTheCommandChangesOrRuns)
{
    Recorder r;
    r.starts = false;
    ChangeHook hook = r.hook();
    hook.run("missing %f", kTwo);
    // The second monitor is not tried after the first failed.
    EXPECT_EQ(r.runs.size(), 1u);
    hook.run("missing %f", kTwo);
    ASSERT_EQ(r.told.size(), 1);
    EXPECT_EQ(r.told[0],
              "\"Run after each change\" could not start missing: No such file or directory");

    hook.run("\"unclosed", kTwo);
    hook.run("\"unclosed", kTwo);
    ASSERT_EQ(r.told.size(), 2);
    EXPECT_EQ(r.told[1], "\"Run after each change\" has an unclosed quote: \"unclosed");

    // Back to the first: a new failure, told again; once it runs, a later
    // failure is news too.
    hook.run("missing %f", kTwo);
    EXPECT_EQ(r.told.size(), 3);
    r.starts = true;
    hook.run("missing %f", kTwo);
    r.starts = false;
    hook.run("missing %f", kTwo);
    EXPECT_EQ(r.told.size(), 4);
}

TEST(ChangeHook, TheRealLauncherStartsAProgramAndTellsAMissingOne)
{
    const ChangeHook::Launch launch = ChangeHook::detached();
    QString reason;
    EXPECT_TRUE(launch("true", {}, reason)) << reason.toStdString();
    EXPECT_FALSE(launch("/nonexistent/zintara-hook", {"x"}, reason));
    EXPECT_FALSE(reason.isEmpty());
}
