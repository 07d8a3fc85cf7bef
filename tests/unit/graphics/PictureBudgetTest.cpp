#include "graphics/PictureBudget.h"

#include <gtest/gtest.h>

TEST(PictureBudget, AFrameMustFitTheBudget)
{
    const uint64_t mb = uint64_t(1) << 20;
    EXPECT_TRUE(PictureBudget::fits(512, 512, mb));
    EXPECT_FALSE(PictureBudget::fits(513, 512, mb));
    EXPECT_TRUE(PictureBudget::fits(0, 1u << 31, mb));
    // Sides whose product would overflow are refused, not wrapped round.
    EXPECT_FALSE(PictureBudget::fits(uint64_t(1) << 33, uint64_t(1) << 33, uint64_t(1) << 40));
    // Never more than 1 GiB, whatever the machine has.
    EXPECT_LE(PictureBudget::frameBytes(), uint64_t(1) << 30);
    EXPECT_GT(PictureBudget::frameBytes(), 0u);
    EXPECT_FALSE(PictureBudget::allows(16385, 16384));
}
