/*
 * Feeds a jump latch one request and one ground contact per step and compares the steps on which
 * it reports a take-off with the list in the table. A case names only its exceptional steps: a
 * step in neither set means no request and a head on the ground.
 */
#include "game/match/opponent/JumpLatch.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// The computer heads' jump latch, step by step: which requests lead to a take-off.
namespace
{

struct LatchCase
{
    const char* name;
    int steps;
    std::set<int> requests; ///< steps with a pending jump request
    std::set<int> airborne; ///< steps on which the head is not grounded
    std::vector<int> takeOffs;
};

class JumpLatchTest : public ::testing::TestWithParam<LatchCase>
{
};

TEST_P(JumpLatchTest, TakesOffAtMostOncePerTenStepsOnTheStepOfTheRequest)
{
    const LatchCase& c = GetParam();
    game::JumpLatch latch;
    std::vector<int> takeOffs;
    for (int step = 0; step < c.steps; ++step)
    {
        // A fresh local in each step, so a request dropped by the latch cannot come back through
        // the test's own variable.
        bool jump = c.requests.count(step) > 0;
        if (latch.Step(jump, c.airborne.count(step) == 0))
        {
            takeOffs.push_back(step);
        }
        EXPECT_FALSE(jump) << "a request must be used up in its step (step " << step << ")";
    }
    EXPECT_EQ(takeOffs, c.takeOffs);
}

// Both ends are included, so Every(0, 29) covers all steps of a 30-step case.
std::set<int> Every(int from, int to)
{
    std::set<int> steps;
    for (int s = from; s <= to; ++s)
    {
        steps.insert(s);
    }
    return steps;
}

// In "inTheAirBlocksTheNextNine" the request at step 2 is spent in the air but still closes steps
// 3 to 11: the one at 6 is lost, the one at 12 takes off.
INSTANTIATE_TEST_SUITE_P(
    Requests, JumpLatchTest,
    ::testing::Values(LatchCase{"single", 15, {3}, {}, {3}},
                      LatchCase{"consecutiveGiveOne", 10, Every(0, 5), {}, {0}},
                      LatchCase{"heldEveryStep", 30, Every(0, 29), {}, {0, 10, 20}},
                      LatchCase{"ninthStepAfterIsDropped", 25, {0, 9}, {}, {0}},
                      LatchCase{"tenthStepAfterOpensAgain", 25, {0, 10}, {}, {0, 10}},
                      LatchCase{"inTheAirUsedUp", 15, {2}, {2}, {}},
                      LatchCase{"inTheAirBlocksTheNextNine", 25, {2, 6, 12}, {2}, {12}},
                      LatchCase{"groundedLaterInTheWindowIsNoTakeOff", 12, {0}, {0}, {}}),
    [](const ::testing::TestParamInfo<LatchCase>& info) { return std::string(info.param.name); });

} // namespace
