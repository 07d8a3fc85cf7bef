/*
 * Takes a list of typed effect parameters from its textual definition to the block of pointers
 * that buildBlock returns. Each test builds a list for one decimal separator, loads
 * "name:kind=default;" entries, may then apply "name=value;" text, and looks at the result through
 * getValuesText, items or buildBlock. The definition has to be loaded first, because value text
 * only changes parameters that already exist. Text that is out of range, malformed, repeated or
 * unknown is expected to be absorbed without an error.
 */
#include "effects/params/EffectParamList.h"

#include "EffectsTestSupport.h"
#include "effects/params/DoubleParam.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The value of the only parameter a one-entry definition makes.
QString valueOf(const QString& definition, const QString& separator = QStringLiteral("."))
{
    EffectParamList params(separator);
    params.loadDefinition(definition);
    // Any other count is returned as text instead of being indexed, so a definition that yields
    // nothing shows up in the comparison as "<0 parameters>" rather than as a read of a missing
    // item.
    if (params.count() != 1)
        return QStringLiteral("<%1 parameters>").arg(params.count());
    return params.items(0)->getAsText();
}

} // namespace

TEST(EffectParamList, ConvertsEachKindsDefault)
{
    // Byte and percent clamp to the byte range, so 300 becomes 255, and percent may go past 100.
    // Boolean keeps the low byte instead: 256 gives 0 and -1 gives 255. Text that does not convert
    // gives 0 for the numeric kinds. The value starts after the first "=" that follows the kind,
    // so later "=" and ":" characters belong to it.
    const struct
    {
        const char* definition;
        const char* text;
    } cases[] = {
        {"x:byte=300;", "255"},
        {"x:byte=-4;", "0"},
        {"x:byte=abc;", "0"},
        {"x:byte=;", "0"},
        {"x:byte;", "0"},
        {"x:byte=$1FF;", "255"},
        {"x:byte= 12;", "12"},
        {"x:byte=99999999999;", "0"}, // does not convert at all
        {"x:percent=150;", "150"},
        {"x:percent=256;", "255"},
        {"x:boolean=true;", "1"},
        {"x:boolean=TRUE;", "1"},
        {"x:boolean=tRuE;", "1"},
        {"x:boolean=yes;", "0"},
        {"x:boolean=1;", "1"},
        {"x:boolean=2;", "2"},
        {"x:boolean=256;", "0"},
        {"x:boolean=-1;", "255"},
        {"x:boolean=;", "0"},
        {"x:integer=-5;", "-5"},
        {"x:integer=$FFFFFFFF;", "-1"},
        {"x:integer=0x10;", "16"},
        {"x:integer=1.5;", "0"},
        {"x:color=16777215;", "16777215"},
        {"x:color=$FF0000;", "16711680"},
        {"x:double=2.5;", "2.5"},
        {"x:double=1E20;", "1E20"},
        {"x:double=junk;", "0"},
        {"x:string=a=b;", "a=b"},
        {"x:string=a:b=c;", "a:b=c"},
        {"x:string=;", ""},
        {"x:file=/home/u/p.bmp;", "/home/u/p.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(QString::fromUtf8(c.definition)), QString::fromUtf8(c.text))
            << c.definition;
}

TEST(EffectParamList, DefinitionMakesTheKindsInOrderAndSkipsUnknownOnes)
{
    // Kind names are matched with their case, so "Byte" is as unknown as "float". Both entries are
    // dropped and the later ones move up: ten entries leave eight parameters.
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(QStringLiteral("a:byte=1;B:Byte=2;c:boolean=1;d:percent=3;e:integer=4;"
                                         "f:color=5;g:float=6;h:double=7;i:string=x;j:file=y;"));
    // The string kinds count their closing zero, so "x" and "y" have a size of 2.
    const struct
    {
        const char* name;
        int kind;
        int dataSize;
    } expected[] = {{"a", 1, 1}, {"c", 2, 1}, {"d", 3, 1}, {"e", 4, 4},
                    {"f", 5, 4}, {"h", 6, 8}, {"i", 7, 2}, {"j", 8, 2}};
    ASSERT_EQ(params.count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(params.items(i)->name(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(params.items(i)->Kind(), expected[i].kind) << expected[i].name;
        EXPECT_EQ(params.items(i)->dataSize(), expected[i].dataSize) << expected[i].name;
    }
    // Kinds run from 1 to 8. A number on either side of that range returns null and must leave the
    // list as it was.
    EXPECT_EQ(params.addParam(0), nullptr);
    EXPECT_EQ(params.addParam(9), nullptr);
    EXPECT_EQ(params.count(), 8);
}

TEST(EffectParamList, ReadingStopsAtTheFirstEmptyEntry)
{
    EffectParamList params(QStringLiteral("."));
    // The empty entry between the two semicolons ends the reading, so b is never made.
    params.loadDefinition(QStringLiteral("a:byte=1;;b:byte=2;"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("a=1;"));
    // Here the first entry is already empty. The count of 0 also shows that the earlier parameter
    // was dropped before reading began.
    params.loadDefinition(QStringLiteral(";a:byte=1;"));
    EXPECT_EQ(params.count(), 0);
    // The last entry needs no closing semicolon, though the written text adds one.
    params.loadDefinition(QStringLiteral("a:byte=1;b:byte=2"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("a=1;b=2;"));
    // Value text follows the same rule: a is set before the gap is met, and b keeps its 2.
    params.loadValues(QStringLiteral("a=5;;b=6;"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("a=5;b=2;"));
}

TEST(EffectParamList, LoadDefinitionReplacesEveryParameter)
{
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(QStringLiteral("a:byte=1;b:byte=2;"));
    params.loadDefinition(QStringLiteral("c:integer=3;"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("c=3;"));
}

TEST(EffectParamList, ValuesSetTheNamedParametersOnly)
{
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(QStringLiteral("Radius:integer=5;Amount:percent=40;Text:string=hi;"));
    // Names match in any case, the unknown "Gone" is passed over, and of two entries for one name
    // the later wins, so Radius goes to 9 and then 11. The output keeps the spelling of the
    // definition.
    params.loadValues(QStringLiteral("radius=9;Gone=3;TEXT=x=y:z;radius=11;"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("Radius=11;Amount=40;Text=x=y:z;"));
    // Empty value text leaves the current values alone; it does not bring the defaults back.
    params.loadValues(QString());
    EXPECT_EQ(params.getValuesText(), QStringLiteral("Radius=11;Amount=40;Text=x=y:z;"));
}

TEST(EffectParamList, TwoParametersWithOneName)
{
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(QStringLiteral("a:integer=1;A:integer=2;"));
    // With duplicate names the lookup finds the last one, so only the second parameter can be
    // reached by name and the first keeps its default.
    EXPECT_EQ(params.indexOfName(QStringLiteral("a")), 1);
    params.loadValues(QStringLiteral("a=5;"));
    EXPECT_EQ(params.getValuesText(), QStringLiteral("a=1;A=5;"));
    EXPECT_EQ(params.indexOfName(QStringLiteral("b")), -1);
}

TEST(EffectParamList, DoublesFollowTheDecimalSeparator)
{
    EffectParamList comma(QStringLiteral(","));
    comma.loadDefinition(QStringLiteral("d:double=0;e:double=0;f:double=0;"));
    // Only the list's own separator is accepted: "1.5" does not convert under a comma and f ends
    // at 0.
    comma.loadValues(QStringLiteral("d=1,25;e=3;f=1.5;"));
    EXPECT_EQ(comma.getValuesText(), QStringLiteral("d=1,25;e=3;f=0;"));

    // A text written under one separator, read under the other.
    EffectParamList dot(QStringLiteral("."));
    dot.loadDefinition(QStringLiteral("d:double=0;e:double=0;"));
    // "1,25" no longer converts and becomes 0, while "3" has no separator and reads the same under
    // both.
    dot.loadValues(comma.getValuesText());
    EXPECT_EQ(dot.getValuesText(), QStringLiteral("d=0;e=3;"));
}

TEST(EffectParamList, ValueTextReadsBackToTheSameValues)
{
    EffectParamList params(QStringLiteral(","));
    params.loadDefinition(
        QStringLiteral("a:byte=200;b:boolean=2;c:percent=140;d:integer=-7;e:color=$C0FFEE;"
                       "f:double=0,1;g:double=-1234567,89012345;h:string=x=1:2;i:file=/p q;"));
    const QString written = params.getValuesText();
    EffectParamList again(QStringLiteral(","));
    // Every default here differs from the first list's value, so equal texts can only come from
    // loadValues.
    again.loadDefinition(QStringLiteral("a:byte=0;b:boolean=0;c:percent=0;d:integer=0;e:color=0;"
                                        "f:double=0;g:double=0;h:string=;i:file=;"));
    again.loadValues(written);
    EXPECT_EQ(again.getValuesText(), written);
    // The literal also pins the format, such as $C0FFEE written in decimal; the round trip alone
    // would accept any text that reads back.
    EXPECT_EQ(written, QStringLiteral("a=200;b=2;c=140;d=-7;e=12648430;f=0,1;"
                                      "g=-1234567,89012345;h=x=1:2;i=/p q;"));
}

TEST(EffectParamList, BlockPointsAtEachValueInOrder)
{
    EffectParamList params(QStringLiteral("."));
    // Without parameters there is no block at all, only null.
    EXPECT_EQ(params.buildBlock(), nullptr);
    EXPECT_EQ(params.getValuesText(), QString());

    params.loadDefinition(QStringLiteral("b:byte=9;i:integer=-3;d:double=0.5;s:string=héllo;"));
    const auto block = params.buildBlock();
    ASSERT_NE(block, nullptr);
    // Each entry is the address of the parameter's own storage, not of a copy.
    for (int i = 0; i < params.count(); ++i)
        EXPECT_EQ(block[i], params.items(i)->data());
    EXPECT_EQ(*static_cast<uint8_t*>(block[0]), 9);
    int32_t integer;
    // Copying the bytes makes no assumption about the alignment of the storage behind the void
    // pointer.
    std::memcpy(&integer, block[1], 4);
    EXPECT_EQ(integer, -3);
    double real;
    std::memcpy(&real, block[2], 8);
    EXPECT_EQ(real, 0.5);
    EXPECT_STREQ(static_cast<const char*>(block[3]), "h\xc3\xa9llo");
    // "é" takes two bytes in UTF-8, so the text is 6 bytes long and its closing zero makes 7.
    EXPECT_EQ(params.items(3)->dataSize(), 7);
}

TEST(EffectParamList, StringStartsEmptyWithStorage)
{
    EffectParamList params(QStringLiteral("."));
    // Kind 7 is the string kind. Added without a definition, it must still point at a closing
    // zero, so that its data can be read as a C string.
    EffectParam* text = params.addParam(7);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getAsText(), QString());
    ASSERT_NE(text->data(), nullptr);
    EXPECT_EQ(*static_cast<const char*>(text->data()), '\0');
}
