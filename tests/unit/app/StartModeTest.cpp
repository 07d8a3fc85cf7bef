#include "app/StartMode.h"

#include <gtest/gtest.h>

TEST(StartMode, OnlyASingleKnownArgumentCounts)
{
    struct Case
    {
        QStringList arguments;
        StartMode expected;
    } cases[] = {
        {{}, StartMode::StartNormal},           {{"-1"}, StartMode::StartChange},
        {{"-2"}, StartMode::StartChangeExit},   {{"-0"}, StartMode::StartTray},
        {{"-3"}, StartMode::StartNormal},       {{"1"}, StartMode::StartNormal},
        {{"-1", "-2"}, StartMode::StartNormal}, {{"-2", "-2"}, StartMode::StartNormal},
        {{""}, StartMode::StartNormal},         {{" -1"}, StartMode::StartNormal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseStartMode(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}
