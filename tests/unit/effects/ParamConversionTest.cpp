/*
 * Converts parameter texts to numbers and back, and compares names. The readers report rejected
 * text through their return value, which two helpers turn into an empty optional, so that a table
 * can hold values and rejections side by side. floatToText is checked for its exact format first
 * and then together with textToFloat for the round trip. The decimal separator is passed with each
 * call.
 */
#include "effects/params/ParamConversion.h"

#include "EffectsTestSupport.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<int32_t> toInt(const QString& text)
{
    // A start value that no case expects, so a reader that reports success without storing a
    // result is noticed.
    int32_t value = 12345;
    if (!textToInt(text, value))
        return std::nullopt;
    return value;
}

std::optional<double> toFloat(const QString& text, const QString& separator)
{
    double value = 0;
    if (!textToFloat(text, separator, value))
        return std::nullopt;
    return value;
}

} // namespace

TEST(ParamConversion, IntegerTexts)
{
    // Leading spaces and a sign are accepted, but a leading tab or a trailing space is not.
    // Hexadecimal text may fill all 32 bits, so $FFFFFFFF reads as -1, while decimal text must fit
    // the signed range and 2147483648 is rejected.
    const struct
    {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"+42", 42},
        {"-42", -42},
        {"  -7", -7},
        {"$ff", 255},
        {"$FF", 255},
        {"xff", 255},
        {"Xff", 255},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"0x000000010", 16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // Does not convert:
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"\t5", std::nullopt},
        {"1.5", std::nullopt},
        {"0xg", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ParamConversion, FloatTextsUseTheGivenSeparator)
{
    // Unlike integers, floats may have trailing spaces. Digits on one side of the separator are
    // enough, as in ".5" and "5.". Overflow is rejected instead of giving infinity, and a dot is
    // not taken as a thousands mark when the separator is a comma.
    const struct
    {
        const char* text;
        const char* separator;
        std::optional<double> value;
    } cases[] = {
        {"2.5", ".", 2.5},
        {"2,5", ",", 2.5},
        {"2,5", ".", std::nullopt},
        {"2.5", ",", std::nullopt},
        {"  -0.25  ", ".", -0.25},
        {"+3", ",", 3.0},
        {"1E3", ".", 1000.0},
        {"1e-3", ".", 0.001},
        {"25E-1", ",", 2.5},
        {".5", ".", 0.5},
        {"5.", ".", 5.0},
        {"1E400", ".", std::nullopt},
        {"1E", ".", std::nullopt},
        {".", ".", std::nullopt},
        {"", ".", std::nullopt},
        {"1.000,5", ",", std::nullopt},
        {"nan", ".", std::nullopt},
        {"inf", ".", std::nullopt},
        {"0x10", ".", std::nullopt},
        {"1 5", ".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toFloat(QString::fromLatin1(c.text), QString::fromLatin1(c.separator)), c.value)
            << c.text << " with " << c.separator;
}

TEST(ParamConversion, FloatTextIsShortestWithFifteenDigits)
{
    // Plain notation holds up to fifteen digits before the separator, so 1e15, which has sixteen,
    // switches to an exponent. At the small end 0.00001 is still plain and 0.0000015 becomes
    // "1,5E-6". Trailing zeros and the sign of a negative zero are dropped.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2,5"},
        {0.1, "0,1"},
        {0.3, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000015, "0,000015"},
        {0.0000015, "1,5E-6"},
        {100.0, "100"},
        {1e300, "1E300"},
        {2.0 / 3.0 * 1e-10, "6,66666666666667E-11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatToText(c.value, QStringLiteral(",")), QString::fromLatin1(c.text))
            << c.value;
}

TEST(ParamConversion, FloatTextReadsBackWithinFifteenDigits)
{
    for (const QString& separator : {QStringLiteral("."), QStringLiteral(",")}) {
        for (double value : {M_PI, -M_E * 1e-9, 1.0 / 7.0 * 1e18, 4.9e-300, 1.7e308, 123.456}) {
            double back = 0;
            ASSERT_TRUE(textToFloat(floatToText(value, separator), separator, back)) << value;
            // Fifteen digits cannot restore every double exactly. Rounding there is off by at most
            // 5 parts in 1e15, which the relative tolerance of 1e-14 covers.
            EXPECT_NEAR(back, value, std::fabs(value) * 1e-14) << value;
        }
    }
}

TEST(ParamConversion, SameTextIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(sameTextAscii(QStringLiteral("Radius"), QStringLiteral("rADIUS")));
    EXPECT_FALSE(sameTextAscii(QStringLiteral("Radius"), QStringLiteral("Radiu")));
    // The lengths differ here as well, as "ß" is one character and "SS" two.
    EXPECT_FALSE(sameTextAscii(QStringLiteral("Größe"), QStringLiteral("GRÖSSE")));
    // Letters outside ASCII have to be identical, so names that differ only in the case of an
    // umlaut are different names.
    EXPECT_FALSE(sameTextAscii(QStringLiteral("ä"), QStringLiteral("Ä")));
}
