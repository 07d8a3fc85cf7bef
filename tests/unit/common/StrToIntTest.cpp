/*
 * Checks that parseInt32 reads signed whole numbers up to both ends of the 32-bit range, and
 * otherwise throws a ZintaraError quoting the text.
 */
#include "common/StrToInt.h"

#include "common/ZintaraError.h"

#include <gtest/gtest.h>

TEST(parseInt32, WholeNumbersAndTheConversionError)
{
    const struct
    {
        const char* text;
        int32_t value;
    } good[] = {{"0", 0},
                {"17", 17},
                {"-5", -5},
                {"+8", 8},
                {" 12 ", 12},
                {"2147483647", 2147483647},
                {"-2147483648", INT32_MIN}};
    for (const auto& c : good)
        EXPECT_EQ(parseInt32(c.text), c.value) << c.text;

    // Spaces around a number pass, one inside it does not; 2147483648 is one above the largest
    // value.
    for (const char* bad : {"", "abc", "1.5", "12px", "2147483648", "0x10", "1 2"}) {
        try {
            parseInt32(bad);
            ADD_FAILURE() << bad;
        } catch (const ZintaraError& e) {
            EXPECT_EQ(e.message(), QString("'%1' is not a valid integer value").arg(bad));
        }
    }
}
