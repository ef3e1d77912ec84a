/*
 * Checks the zones that push the ball off a goal's crossbar. The first test covers the mapping
 * from a zone's type to its direction, without a scene. BallOnCrossbar builds both bars from the
 * pitch tuning, sets the ball on one and compares runs with push zones against a control without
 * them. The last test uses a single zone of its own to show that it moves the ball in both
 * outlines and leaves another body alone. Zones go into `m_level` inside the `afterBall` callback,
 * in time for the level's wiring.
 */
#include "BallFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/ball/BarForce1.h"

#include <cmath>
#include <ostream>

using ball_test::BallFixture;
using game::BarForce1;
using game::ForceVectorEnum;

namespace
{

TEST(BarForce1Direction, EachTypeGivesItsUnitVectorAndAnyOtherValueNone)
{
    struct Case
    {
        ForceVectorEnum type;
        engine::Vec2 expected;
    };
    // The value 7 names no direction and has to give the zero vector, which means no push.
    const Case cases[] = {{ForceVectorEnum::right, {1.0f, 0.0f}},
                          {ForceVectorEnum::left, {-1.0f, 0.0f}},
                          {ForceVectorEnum::up, {0.0f, 1.0f}},
                          {ForceVectorEnum::down, {0.0f, -1.0f}},
                          {static_cast<ForceVectorEnum>(7), {0.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        const engine::Vec2 d = BarForce1::Direction(c.type);
        EXPECT_EQ(d.x, c.expected.x) << static_cast<int>(c.type);
        EXPECT_EQ(d.y, c.expected.y) << static_cast<int>(c.type);
    }
}

struct CrossbarCase
{
    const char* name;
    bool leftGoal;
    // False for the control case, which shows that the ball does not roll off by itself.
    bool zones;
};

void PrintTo(const CrossbarCase& c, std::ostream* os)
{
    *os << c.name;
}

/// Both goals' crossbars as the pitch tuning places them, the ball resting on one of them.
class BallOnCrossbar : public BallFixture, public ::testing::WithParamInterface<CrossbarCase>
{
protected:
    struct Bar
    {
        float left, right, top;
    };
    // A goal reaches outwards from its line. With a depth of 4, a left line at -30 gives a bar
    // from -34 to -30, and a right line at 30 one from 30 to 34.
    Bar CrossbarOf(bool leftGoal) const
    {
        const game::PitchTuning& p = tuning.pitch;
        const float top = p.groundTopY + p.crossbarHeight;
        return leftGoal ? Bar{p.leftGoalLineX - p.goalDepth, p.leftGoalLineX, top}
                        : Bar{p.rightGoalLineX, p.rightGoalLineX + p.goalDepth, top};
    }
};

TEST_P(BallOnCrossbar, PushZoneRollsABallOffTheBarWithinASecond)
{
    const CrossbarCase& c = GetParam();
    const Bar bar = CrossbarOf(c.leftGoal);
    const float radius = tuning.bodies.ballRadius;
    const float thickness = tuning.pitch.crossbarThickness;
    // The centre is one radius above the middle of the bar, so the ball starts in contact and does
    // not drop or favour a side.
    Open({(bar.left + bar.right) / 2.0f, bar.top + radius},
         [&](engine::Scene& scene)
         {
             for (bool left : {true, false})
             {
                 const Bar b = CrossbarOf(left);
                 // StaticBox takes a centre, so half the thickness is subtracted to bring the
                 // upper face to `top`.
                 StaticBox(scene, left ? "LeftBar" : "RightBar",
                           {(b.left + b.right) / 2.0f, b.top - thickness / 2.0f},
                           {b.right - b.left, thickness});
             }
             if (c.zones)
             {
                 m_level.pushZones = game::BuildBarForceZones(scene, tuning.barForce1, *m_ball.ballScript);
             }
         });

    bool off = false;
    float offSide = 0.0f;
    // Stops at the first frame off the bar, so `offSide` tells on which side the ball left. The
    // control case has to last all 120 frames.
    for (int frame = 0; frame < 120 && !off; ++frame)
    {
        Frames(1);
        const engine::Vec2 p = BallPosition();
        // Off once its centre is past an end of the bar, or it has dropped below the bar's top.
        off = p.x < bar.left || p.x > bar.right || p.y < bar.top;
        offSide = p.x - (bar.left + bar.right) / 2.0f;
    }
    EXPECT_EQ(off, c.zones);
    // The sign turns both goals into one check: a ball 2 m left of the right bar's middle gives -2
    // x -1 = 2, above 0.
    if (c.zones)
    {
        // The left goal's zone pushes right, the right goal's left: back towards the pitch.
        EXPECT_GT(offSide * (c.leftGoal ? 1.0f : -1.0f), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Goals, BallOnCrossbar,
                         ::testing::Values(CrossbarCase{"LeftGoalPushesRight", true, true},
                                           CrossbarCase{"RightGoalPushesLeft", false, true},
                                           CrossbarCase{"WithoutZoneTheBallStays", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallFixture, PushZonePushesTheBallInEitherOutlineAndNoOtherBody)
{
    Open({0.0f, 0.0f},
         [&](engine::Scene& scene)
         {
             game::BarForceZone zone{{{0.0f, 0.0f}, {20.0f, 20.0f}}, 50.0f, ForceVectorEnum::up};
             m_level.pushZones =
                 game::BuildBarForceZones(scene, game::BarForce1Tuning{{zone}}, *m_ball.ballScript);
             engine::GameObject& other = scene.CreateGameObject("Other");
             other.transform().SetPosition({4.0f, 0.0f});
             // Without gravity the body has no fall of its own, so any vertical speed would have
             // to come from the zone it overlaps.
             other.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
             other.AddComponent<engine::CircleCollider2D>(1.0f);
         });
    auto* other = world().Find("Other")->GetComponent<engine::Rigidbody2D>();
    // The curve rewrites the gravity scale every frame; this test weighs the push alone.
    ball().SetEnabled(false);
    body().SetGravityScale(0.0f);
    ball().SetBonusBall(static_cast<int>(game::BonusBall_0::RugbyBall));
    Frames(30);
    EXPECT_GT(body().Velocity().y, 1.0f) << "the rugby outline is pushed up, so it cannot rest on a bar";
    EXPECT_EQ(other->Velocity().y, 0.0f) << "only the ball is pushed";

    // Clears the speed from the first push, which would otherwise satisfy the second check even if
    // the circle were not pushed.
    body().SetVelocity({});
    ball().SetBonusBall(0);
    Frames(30);
    EXPECT_GT(body().Velocity().y, 1.0f) << "the circle is pushed up";
}

} // namespace
