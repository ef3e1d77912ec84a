/*
 * Checks that money stays between 0 and the cap k_max, whether it comes from adding a change,
 * converting a real number or computing a goal's reward.
 */
#include "game/common/Money.h"
#include "game/match/clock/PlusMoney.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using game::money::k_max;

// INT_MAX - 100 plus 512288 is 2147995835, too large for a 32-bit int, so the sum must be limited
// before it is narrowed. A negative starting balance also ends at 0.
TEST(MoneyArithmeticTest, ChangesSaturateAtZeroAndTheCapInsteadOfOverflowing)
{
    struct Case
    {
        int balance;
        std::int64_t change;
        int expected;
    };
    const Case cases[] = {
        {1000, 350, 1350},
        {1000, -1500, 0},
        {k_max - 10, 350, k_max},
        {INT_MAX - 100, 512288, k_max}, // a goal's money near the 32-bit limit
        {INT_MIN, -1, 0},
        {0, std::numeric_limits<std::int64_t>::max(), k_max},
        {k_max, std::numeric_limits<std::int64_t>::min(), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::money::Add(c.balance, c.change), c.expected) << c.balance << " + " << c.change;
    }
    EXPECT_EQ(game::money::Clamp(-1), 0);
    EXPECT_EQ(game::money::Clamp(std::int64_t{1} << 40), k_max);
}

// Casting NaN or an out-of-range double to int is undefined, so these inputs need defined results:
// 0 for NaN, the cap for infinity.
TEST(MoneyArithmeticTest, ComputedAmountsAreTruncatedAndHeldWithinTheCap)
{
    EXPECT_EQ(game::money::FromReal(512288.9), 512288);
    EXPECT_EQ(game::money::FromReal(-3.0), 0);
    EXPECT_EQ(game::money::FromReal(1e30), k_max);
    EXPECT_EQ(game::money::FromReal(HUGE_VAL), k_max);
    EXPECT_EQ(game::money::FromReal(std::nan("")), 0);
}

TEST(MoneyArithmeticTest, GoalMoneyOfAHugeScoreOrIncomeIsTheCapNotAWrappedNumber)
{
    EXPECT_EQ(game::PlusMoney::GoalMoney(5, 9, 40000000, 0), k_max);
    EXPECT_EQ(game::PlusMoney::GoalMoney(5, 9, 3, 400000000), k_max);
    EXPECT_EQ(game::PlusMoney::GoalMoney(5, 9, 3, 0), 512288);
}

} // namespace
