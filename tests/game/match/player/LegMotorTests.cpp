// The shared leg motor: the human's kick speed varies by a draw, the opponent's leg is mirrored;
// both must swing the way their head faces, and only a spread kick may use the random sequence
// (one seed, one match).

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/match/player/HeadMechanics.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// One call of DriveLeg: which way the head faces, whether it kicks, and the motor speed, limits
// and use of the random sequence that must result.
struct LegCase
{
    std::string name;
    bool mirrored;
    float spread;
    bool kicking;
    /// Expected motor speed, given the draw `r` the case may use.
    float (*speed)(float r);
    engine::JointAngleLimits2D limits;
    // Whether the call must take exactly one number from the world's sequence.
    bool draws;
};

constexpr float k_kickSpeed = 900.0f;
constexpr engine::JointAngleLimits2D k_kickLimits{0.0f, 90.0f};
constexpr engine::JointAngleLimits2D k_restLimits{0.0f, 1.0f};

class LegMotor : public ::testing::TestWithParam<LegCase>
{
};

TEST_P(LegMotor, SwingsTheWayTheHeadFacesAndDrawsOnlyForASpreadKick)
{
    const LegCase& c = GetParam();
    testing_support::TestApp app(7);
    engine::World& world = app.world();
    auto& joint = world.CreateGameObject("Leg").AddComponent<engine::HingeJoint2D>();
    game::LegMotor motor;
    motor.kickSpeed = k_kickSpeed;
    motor.torque = 4500.0f;
    motor.returnShare = 0.9f;
    // Without a spread the lower bound is the full speed, so a kick runs at exactly 900.
    motor.speedMin = c.spread != 0.0f ? 0.9f : 1.0f;
    motor.speedSpread = c.spread;
    motor.mirrored = c.mirrored;
    motor.kickLimits = k_kickLimits;
    motor.restLimits = k_restLimits;

    // A second generator with the world's seed foretells the number DriveLeg will draw.
    engine::Random expected(world.random().SeedValue());
    // Advances the copy only where a draw is expected. The two sequences then stand at the same
    // place at the end only if DriveLeg drew just as often.
    const float r = c.draws ? expected.Value() : 0.0f;
    game::HeadParts head;
    head.legJoint = &joint;
    game::head_mechanics::DriveLeg(head, motor, c.kicking, world.random());

    EXPECT_FLOAT_EQ(joint.Motor().motorSpeed, c.speed(r));
    EXPECT_FLOAT_EQ(joint.Motor().maxMotorTorque, 4500.0f);
    EXPECT_EQ(joint.Limits().min, c.limits.min);
    EXPECT_EQ(joint.Limits().max, c.limits.max);
    EXPECT_EQ(world.random().Value(), expected.Value()) << "the random sequence moved on differently";
}

// The spread kick runs from 900 * 0.9 = 810 up to 900 * 1.1 = 990; a draw of 0.5 gives 900.
// Mirroring turns the sign of the speed but leaves the limits alone. The return runs at 0.9 * 900
// = 810 against the kick's direction.
INSTANTIATE_TEST_SUITE_P(
    Heads, LegMotor,
    ::testing::Values(LegCase{"HumanKicksForwardAtASpreadSpeed", false, 0.2f, true,
                              [](float r) { return k_kickSpeed * (0.9f + 0.2f * r); }, k_kickLimits, true},
                      LegCase{"HumanReturnsBack", false, 0.2f, false,
                              [](float) { return -0.9f * k_kickSpeed; }, k_restLimits, false},
                      LegCase{"OpponentKicksMirrored", true, 0.0f, true, [](float) { return -k_kickSpeed; },
                              k_kickLimits, false},
                      LegCase{"OpponentReturnsMirrored", true, 0.0f, false,
                              [](float) { return 0.9f * k_kickSpeed; }, k_restLimits, false}),
    [](const ::testing::TestParamInfo<LegCase>& info) { return info.param.name; });

TEST(LegMotorLimits, APoseKeepsTheLimitsItHolds)
{
    testing_support::TestApp app;
    auto& joint = app.world().CreateGameObject("Leg").AddComponent<engine::HingeJoint2D>();
    // Far from the rest limits of 0 and 1, so an overwrite would show.
    joint.SetLimits({180.0f, 180.0f});
    game::LegMotor motor;
    motor.kickSpeed = k_kickSpeed;
    motor.restLimits = k_restLimits;
    game::HeadParts head;
    head.legJoint = &joint;
    // The last argument, false, keeps DriveLeg from setting limits, even though the motor carries
    // rest limits of its own.
    game::head_mechanics::DriveLeg(head, motor, false, app.world().random(), false);
    EXPECT_EQ(joint.Limits().min, 180.0f);
    EXPECT_EQ(joint.Limits().max, 180.0f);
}

} // namespace
