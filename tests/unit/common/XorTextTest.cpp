/*
 * Checks that xorText combines a text with a repeating key byte by byte, so that a second pass
 * restores it and the length never changes.
 */
#include "common/XorText.h"

#include <gtest/gtest.h>

TEST(xorText, AppliedTwiceWithTheSameKeyGivesTheTextBack)
{
    const QByteArray key = "k7#Qv9x!Lp";
    // The text with the zero byte states its length, as a plain literal would end at that byte.
    const QByteArray texts[] = {"",
                                "a",
                                "https://zintara.org/",
                                "k7#Qv9x!Lp",
                                QByteArray("\x00\xff\x80 mailto", 11),
                                QByteArray(1000, '\xa5')};
    for (const QByteArray& text : texts) {
        const QByteArray scrambled = xorText(text, key);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(xorText(scrambled, key), text) << text.toStdString();
        if (text.size() > 3) {
            EXPECT_NE(scrambled, text);
        }
    }
}

TEST(xorText, ALongerTextReusesTheKeyFromItsFirstCharacter)
{
    // Zero bytes show the key itself.
    EXPECT_EQ(xorText(QByteArray(23, '\0'), "0123456789"), QByteArray("01234567890123456789012"));
    // 'A' is 0x41: with 0x01 it gives 0x40 '@', with 0x02 0x43 'C', then the key starts again.
    EXPECT_EQ(xorText("AAAA", "\x01\x02"), QByteArray("@C@C"));
    // A byte equal to its key byte gives zero, which the result keeps.
    EXPECT_EQ(xorText("xy", "xz"), QByteArray("\x00\x03", 2));
}
