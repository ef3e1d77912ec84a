#include "game/match/player/RiseLimit.h"

#include <cmath>
#include <gtest/gtest.h>

// The rise a head may keep: all of a jump from the ground, none beyond the jump's top until the
// head stands on the ground again.
namespace
{

constexpr float k_g = 39.24f;   // m/s²: the heads' gravity scale 4
constexpr float k_jump = 24.0f; // m/s take-off
constexpr float k_top = k_jump * k_jump / (2.0f * k_g) + game::RiseLimit::k_slack; // m above the take-off

struct Step
{
    const char* what;
    float y;
    float vy;
    bool grounded;
    float allowed;
};

TEST(RiseLimit, KeepsTheRiseWithinAJumpFromWhereTheHeadLastStood)
{
    const Step steps[] = {
        {"a take-off from the ground keeps its speed", 0.0f, k_jump, true, k_jump},
        {"the jump on its way up is untouched", 3.0f, std::sqrt(k_jump * k_jump - 2.0f * k_g * 3.0f), false,
         std::sqrt(k_jump * k_jump - 2.0f * k_g * 3.0f)},
        {"a push from below is cut to what reaches the top", 3.0f, 30.0f, false,
         std::sqrt(2.0f * k_g * (k_top - 3.0f))},
        {"at the top nothing is left", k_top, 5.0f, false, 0.0f},
        {"above the top (carried there) nothing is left", k_top + 2.0f, 5.0f, false, 0.0f},
        {"a fall is untouched", k_top + 2.0f, -10.0f, false, -10.0f},
        {"standing on the ground again, higher up, the top moves with it", 10.0f, k_jump, true, k_jump},
    };
    game::RiseLimit limit;
    for (const Step& step : steps)
    {
        EXPECT_NEAR(limit.Allowed(step.y, step.vy, step.grounded, k_jump, k_g), step.allowed, 1e-3f)
            << step.what;
    }
    EXPECT_NEAR(limit.Top(), 10.0f + k_top, 1e-4f);
}

} // namespace
