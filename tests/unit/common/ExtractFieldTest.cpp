#include "common/ExtractField.h"

#include <gtest/gtest.h>

TEST(extractField, Fields)
{
    struct Case
    {
        const char* text;
        int n;
        const char* separators;
        const char* expected;
    } cases[] = {
        {"a,b,c", 1, ",", "a"},  {"a,b,c", 3, ",", "c"},  {"a,b,c", 4, ",", ""},
        {"a,,c", 2, ",", ""},    {"a,,c", 3, ",", "c"},   {"a,b,c", 0, ",", ""},
        {"a,b,c", -1, ",", ""},  {"", 1, ",", ""},        {" a , b", 2, ",", " b"},
        {"a;b,c", 2, ";,", "b"}, {"a;b,c", 3, ";,", "c"}, {"abc", 1, ",", "abc"},
        {"a,b,", 3, ",", ""},    {",", 2, ",", ""},       {"ä,ö", 2, ",", "ö"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extractField(QString::fromUtf8(c.text), c.n, QString::fromLatin1(c.separators)),
                  QString::fromUtf8(c.expected))
            << c.text << " #" << c.n;
}
