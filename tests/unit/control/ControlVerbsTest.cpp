#include "control/ControlVerbs.h"

#include <gtest/gtest.h>

namespace {

const QDir kHere(QStringLiteral("/home/u/pictures"));

} // namespace

TEST(ControlVerbs, EveryVerbWithWhatItTakes)
{
    const struct
    {
        QStringList arguments;
        Verb verb;
        QStringList paths;
        bool json;
    } cases[] = {
        {{"--next"}, Verb::Next, {}, false},
        {{"--previous"}, Verb::Previous, {}, false},
        {{"--random"}, Verb::Random, {}, false},
        {{"--set", "a.jpg"}, Verb::Set, {"/home/u/pictures/a.jpg"}, false},
        {{"--set", "/tmp/../srv/b.png"}, Verb::Set, {"/srv/b.png"}, false},
        {{"--set", "--", "-dash.jpg"}, Verb::Set, {"/home/u/pictures/-dash.jpg"}, false},
        {{"--pause"}, Verb::Pause, {}, false},
        {{"--resume"}, Verb::Resume, {}, false},
        {{"--toggle-pause"}, Verb::TogglePause, {}, false},
        {{"--status"}, Verb::Status, {}, false},
        {{"--status", "--json"}, Verb::Status, {}, true},
        {{"--json", "--status"}, Verb::Status, {}, true},
        {{"--add", "x", "/y", "../z"},
         Verb::Add,
         {"/home/u/pictures/x", "/y", "/home/u/z"},
         false},
        {{"--show"}, Verb::Show, {}, false},
        {{"--quit"}, Verb::Quit, {}, false},
    };
    for (const auto& c : cases) {
        const VerbParse p = parseVerbs(c.arguments, kHere);
        ASSERT_TRUE(p.command) << c.arguments.join(' ').toStdString() << ": "
                               << p.error.toStdString();
        EXPECT_TRUE(p.error.isEmpty());
        EXPECT_EQ(p.command->verb, c.verb) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.command->paths, c.paths) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.command->json, c.json) << c.arguments.join(' ').toStdString();
    }
}

TEST(ControlVerbs, StartSwitchesAndNothingAreNoVerb)
{
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"-0"}, QStringList{"-1"}, QStringList{"-2"},
          QStringList{"-x"}, QStringList{"file.jpg"}}) {
        const VerbParse p = parseVerbs(arguments, kHere);
        EXPECT_FALSE(p.command) << arguments.join(' ').toStdString();
        EXPECT_TRUE(p.error.isEmpty()) << arguments.join(' ').toStdString();
    }
}

TEST(ControlVerbs, BadCommandLinesSayWhy)
{
    const struct
    {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--nxet"}, "Unknown option --nxet (see zintara --help)"},
        {{"--next", "--previous"}, "Give one command at a time"},
        {{"--next", "-2"}, "-2 cannot go with a command"},
        {{"-0", "--show"}, "-0 cannot go with a command"},
        {{"--next", "extra"}, "Unexpected argument \"extra\""},
        {{"stray", "--next"}, "Unexpected argument \"stray\""},
        {{"--set"}, "--set takes one picture file"},
        {{"--set", "a", "b"}, "--set takes one picture file"},
        {{"--set", ""}, "An empty file name"},
        {{"--add"}, "--add takes files or folders"},
        {{"--json"}, "--json goes with --status"},
        {{"--next", "--json"}, "--json goes with --status"},
    };
    for (const auto& c : cases) {
        const VerbParse p = parseVerbs(c.arguments, kHere);
        EXPECT_FALSE(p.command) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.error.toStdString(), c.error) << c.arguments.join(' ').toStdString();
    }
}

TEST(ControlVerbs, OnlyStatusAndQuitNeedARunningZintara)
{
    for (Verb v : {Verb::Next, Verb::Previous, Verb::Random, Verb::Set, Verb::Pause, Verb::Resume,
                   Verb::TogglePause, Verb::Add, Verb::Show})
        EXPECT_TRUE(verbStartsZintara(v)) << int(v);
    EXPECT_FALSE(verbStartsZintara(Verb::Status));
    EXPECT_FALSE(verbStartsZintara(Verb::Quit));
}
