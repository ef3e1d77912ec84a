#include "../player/PlayerLevel.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/clock/Score.h"

#include <gtest/gtest.h>

namespace
{

using game::Autopilot;

struct DecideCase
{
    const char* what;
    engine::Vec2 head;
    engine::Vec2 ball;
    engine::Vec2 ballVelocity;
    Autopilot::Presses expected;
};

class AutopilotDecide : public ::testing::TestWithParam<DecideCase>
{
};

TEST_P(AutopilotDecide, PressesTheButtonsAPlayerWould)
{
    const DecideCase& c = GetParam();
    const Autopilot::Presses got = Autopilot::Decide(Autopilot::Setup{}, {c.head, c.ball, c.ballVelocity});
    EXPECT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_EQ(got.right, c.expected.right) << c.what;
    EXPECT_EQ(got.jump, c.expected.jump) << c.what;
    EXPECT_EQ(got.kick, c.expected.kick) << c.what;
}

// Head radius 2.6 and ball radius 1.3: touching at 3.9 m between centres.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotDecide,
    ::testing::Values(
        DecideCase{"far ball in front: run at it", {0, -12}, {-20, -13.5}, {}, {true, false, false, false}},
        DecideCase{"ball in reach on the ground: run and kick",
                   {0, -12},
                   {-4.5f, -13.5},
                   {},
                   {true, false, false, true}},
        DecideCase{"ball behind and close: back round it, hopping over",
                   {0, -12},
                   {2, -13.5},
                   {},
                   {false, true, true, false}},
        DecideCase{"ball far behind: run back without jumping",
                   {0, -12},
                   {20, -13.5},
                   {},
                   {false, true, false, false}},
        DecideCase{"ball dropping in front: header", {0, -12}, {-3, -6}, {0, -5}, {true, false, true, false}},
        DecideCase{
            "ball rising in front: wait under it", {0, -12}, {-3, -6}, {0, 6}, {true, false, false, false}},
        DecideCase{"ball high above in front: too high to reach",
                   {0, -12},
                   {-3, 10},
                   {0, -5},
                   {true, false, false, false}}));

class AutopilotInLevel : public player_test::PlayerLevel
{
};

// Against a head that only stands, the autopilot must get the ball into the left goal.
TEST_F(AutopilotInLevel, ScoresAgainstAStandingHead)
{
    OpenAndKickOff();
    auto& pilot = world()
                      .scenes()
                      .ActiveScene()
                      ->CreateGameObject("Autopilot")
                      .AddComponent<Autopilot>(Autopilot::Setup{7});
    pilot.player = pm;
    pilot.ball = &ballBody();
    const bool scored = RunUntil([this] { return hub->scoreScr->score > 0; }, 60.0);
    EXPECT_TRUE(scored) << "ball at x " << ballBody().Position().x;
    EXPECT_EQ(hub->scoreScr->score1, 0);
}

// Switching the autopilot off lets go of every button it held.
TEST_F(AutopilotInLevel, ReleasesItsButtonsWhenSwitchedOff)
{
    OpenAndKickOff();
    auto& pilot = world().scenes().ActiveScene()->CreateGameObject("Autopilot").AddComponent<Autopilot>();
    pilot.player = pm;
    pilot.ball = &ballBody();
    RunUntil([&] { return pm->isMoveLeft || pm->isMoveRight; }, 2.0);
    ASSERT_TRUE(pm->isMoveLeft || pm->isMoveRight);
    pilot.SetEnabled(false);
    EXPECT_FALSE(pm->isMoveLeft);
    EXPECT_FALSE(pm->isMoveRight);
    EXPECT_FALSE(pm->kick1);
}

} // namespace
