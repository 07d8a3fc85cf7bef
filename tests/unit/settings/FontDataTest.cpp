#include "settings/FontData.h"

#include <gtest/gtest.h>

TEST(FontText, WritesSevenFields)
{
    FontData f;
    f.setName("DejaVu Sans");
    f.size = 11;
    f.color = ColorChoice::fromStored(-16777208);
    f.bold = true;
    f.strikeOut = true;
    EXPECT_EQ(fontToText(f), "DejaVu Sans,11,-16777208,1,0,0,1");
}

TEST(FontText, ReadChangesOnlyWhatParses)
{
    FontData start;
    start.setName("Start");
    start.size = 12;
    start.color = ColorChoice::fromStored(255);
    start.bold = start.italic = start.underline = start.strikeOut = true;

    struct Case
    {
        const char* text;
        const char* name;
        int size;
        int color;
        bool bold, italic, underline, strikeOut;
    } cases[] = {
        // empty text: nothing changes
        {"", "Start", 12, 255, true, true, true, true},
        // a face alone keeps size and colour and clears every style
        {"Mono", "Mono", 12, 255, false, false, false, false},
        // a letter for the size keeps the size but applies what follows
        {"Serif,x,65280,0,1,0,0", "Serif", 12, 65280, false, true, false, false},
        // an empty face keeps the face
        {",8,-5,1,1,1,1", "Start", 8, -5, true, true, true, true},
        // unreadable styles add nothing; any non-zero number adds one
        {"A,9,1,yes,2,-1,", "A", 9, 1, false, true, true, false},
    };
    for (const Case& c : cases) {
        FontData f = start;
        textToFont(QString::fromLatin1(c.text), f);
        EXPECT_EQ(f.name, c.name) << c.text;
        EXPECT_EQ(f.size, c.size) << c.text;
        EXPECT_EQ(f.color.stored(), c.color) << c.text;
        EXPECT_EQ(f.bold, c.bold) << c.text;
        EXPECT_EQ(f.italic, c.italic) << c.text;
        EXPECT_EQ(f.underline, c.underline) << c.text;
        EXPECT_EQ(f.strikeOut, c.strikeOut) << c.text;
    }
}

TEST(FontText, FaceIsCutAt31Characters)
{
    FontData f;
    textToFont(QString(40, 'F') + ",10,0,0,0,0,0", f);
    EXPECT_EQ(f.name, QString(31, 'F'));
}
