/*
 * Tests the autopilot on two levels. The table tests hand a made-up view of head and ball to its
 * static functions and check the pressed buttons or the predicted meeting of a jump, without any
 * level running. The level tests attach it as a component, give it a player and a ball, and let
 * the match run to see it score and let go of its buttons. Throughout, the autopilot attacks to
 * the left, so a ball at a smaller x than the head is in front of it and one at a larger x is
 * behind.
 */
#include "../player/PlayerLevel.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/clock/Score.h"

#include <gtest/gtest.h>

namespace
{

using game::Autopilot;

// One situation and the buttons it must lead to, listed as left, right, jump, kick. Positions are
// centres: a ball at (-4.5, -13.5) is 4.7 m from a head at (0, -12.2), so 0.8 m short of touching.
struct DecideCase
{
    const char* what;
    engine::Vec2 head;
    engine::Vec2 ball;
    engine::Vec2 ballVelocity;
    Autopilot::Presses expected;
    /// m/s; the plain head's when 0.
    float jumpSpeed = 0.0f;
};

class AutopilotDecide : public ::testing::TestWithParam<DecideCase>
{
};

TEST_P(AutopilotDecide, PressesTheButtonsAPlayerWould)
{
    const DecideCase& c = GetParam();
    Autopilot::View view{c.head, c.ball, c.ballVelocity};
    // A zero leaves the default of the view in place, so only rows about a weak or strong jump
    // name a speed.
    if (c.jumpSpeed > 0.0f)
    {
        // The speed decides what the head can reach or clear. Against a gravity of 39.24, 12 m/s
        // rises only 1.8 m and 40 m/s rises 20.4 m, compared with 7.3 m for the plain 24 m/s.
        view.jumpSpeed = c.jumpSpeed;
    }
    const Autopilot::Presses got = Autopilot::Decide(Autopilot::Setup{}, view);
    // The buttons are compared one by one, so a failure names the wrong one together with its
    // situation.
    EXPECT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_EQ(got.right, c.expected.right) << c.what;
    EXPECT_EQ(got.jump, c.expected.jump) << c.what;
    EXPECT_EQ(got.kick, c.expected.kick) << c.what;
}

// Head radius 2.6 and ball radius 1.3: touching at 3.9 m between centres. The head stands at
// y -12.2 on the pitch's top at -14.8, the ball rolls at -13.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotDecide,
    ::testing::Values(
        DecideCase{
            "far ball in front: run at it", {0, -12.2f}, {-20, -13.5}, {}, {true, false, false, false}},
        DecideCase{"ball in reach on the ground: run and kick",
                   {0, -12.2f},
                   {-4.5f, -13.5},
                   {},
                   {true, false, false, true}},
        DecideCase{"ball in reach at head height: no kick, the boot would scoop it back",
                   {0, -12.2f},
                   {-4.5f, -11.0f},
                   {0, 30},
                   {true, false, false, false}},
        DecideCase{"ball behind and close: back round it, hopping over",
                   {0, -12.2f},
                   {2, -13.5},
                   {},
                   {false, true, true, false}},
        DecideCase{"ball 7 m behind: the jump clears it, hop now",
                   {0, -12.2f},
                   {7, -13.5},
                   {},
                   {false, true, true, false}},
        DecideCase{"ball 7 m behind with a weak jump: the head would land on it, wait",
                   {0, -12.2f},
                   {7, -13.5},
                   {},
                   {false, true, false, false},
                   12.0f},
        DecideCase{"ball just in front but rolling fast at the own goal: get back over it",
                   {0, -12.2f},
                   {-2, -13.5},
                   {20, 0},
                   {false, true, true, false}},
        DecideCase{"ball 10 m behind: too far to hop, run",
                   {0, -12.2f},
                   {10, -13.5},
                   {},
                   {false, true, false, false}},
        DecideCase{"ball far behind: run back without jumping",
                   {0, -12.2f},
                   {20, -13.5},
                   {},
                   {false, true, false, false}},
        DecideCase{
            "ball dropping in front: header", {0, -12.2f}, {-3, -6}, {0, -5}, {true, false, true, false}},
        DecideCase{"ball flying back over the head: turn back after it, no jump",
                   {0, -12.2f},
                   {-2, -5},
                   {25, 0},
                   {false, true, false, false}},
        DecideCase{"ball high above in front: too high to reach",
                   {0, -12.2f},
                   {-8, 10},
                   {0, -5},
                   {true, false, false, false}},
        DecideCase{"the same high ball with a strong jump: header",
                   {0, -12.2f},
                   {-8, 10},
                   {0, -5},
                   {true, false, true, false},
                   40.0f}));

// The ball's height and the jump speed together decide whether there is a meeting; the rows keep
// the ball straight above the head.
struct MeetingCase
{
    const char* what;
    engine::Vec2 ball;
    float jumpSpeed;
    bool meets;
};

class AutopilotJumpMeeting : public ::testing::TestWithParam<MeetingCase>
{
};

// A jump straight up from the ground under a ball held in the air (no gravity on it): met at the
// touching distance, on the way up, when the jump reaches it.
TEST_P(AutopilotJumpMeeting, MeetsTheBallWhereTheHeadsOwnJumpReaches)
{
    const MeetingCase& c = GetParam();
    Autopilot::View view{{0, -12.2f}, c.ball, {}};
    // Holds the ball still, so the expected height can be worked out from the jump alone.
    view.ballGravity = 0.0f;
    view.jumpSpeed = c.jumpSpeed;
    const Autopilot::Meeting got = Autopilot::JumpMeeting(Autopilot::Setup{}, view, 0.0f);
    // Stops on a wrong answer, because the offset and time below are only checked for a meeting
    // that happens.
    ASSERT_EQ(got.meets, c.meets) << c.what;
    if (c.meets)
    {
        EXPECT_NEAR(got.offset.x, 0.0f, 1e-4f) << c.what;
        // The touching distance is the two radii added, 2.6 + 1.3 = 3.9 m, with the ball above the
        // head.
        EXPECT_NEAR(got.offset.y, 3.9f, 0.5f) << c.what;
        // How far the head must climb to touch: for a ball at y -6.2 this is -6.2 - 3.9 + 12.2 =
        // 2.1 m, and for one at 1.8 it is 10.1 m, beyond the plain jump's 7.3 m.
        const float rise = c.ball.y - 3.9f + 12.2f;
        // Speed over gravity is the time to the top of the jump, 24 / 39.24 = 0.61 s. The head
        // passes the same height again while falling, so this bound picks the first passage.
        EXPECT_LT(got.time, c.jumpSpeed / view.headGravity) << c.what << ": met on the way up";
        // Puts the returned time back into the height formula of a jump. For a climb of 2.1 m at
        // 24 m/s the time is about 0.095 s.
        EXPECT_NEAR(c.jumpSpeed * got.time - 0.5f * view.headGravity * got.time * got.time, rise, 0.5f)
            << c.what;
    }
}

// The plain jump (24 m/s against 39.24 m/s²) rises 7.3 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotJumpMeeting,
    ::testing::Values(MeetingCase{"ball 6 m above the head", {0, -6.2f}, 24.0f, true},
                      MeetingCase{"ball 14 m above the head", {0, 1.8f}, 24.0f, false},
                      MeetingCase{"ball 14 m above, a jump that rises 16 m", {0, 1.8f}, 35.5f, true},
                      MeetingCase{"no jump at all", {0, -8.0f}, 0.0f, false}));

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
    // The component is given its player and ball here, before any further frame runs.
    pilot.player = pm;
    pilot.ball = &ballBody();
    // Ends as soon as the score moves; the limit of 60 turns a match without a goal into a
    // failure.
    const bool scored = RunUntil([this] { return hub->scoreScr->score > 0; }, 60.0);
    EXPECT_TRUE(scored) << "ball at x " << ballBody().Position().x;
    // The other counter must still be 0, so the goal was the first of the match.
    EXPECT_EQ(hub->scoreScr->score1, 0);
}

// Switching the autopilot off lets go of every button it held.
TEST_F(AutopilotInLevel, ReleasesItsButtonsWhenSwitchedOff)
{
    OpenAndKickOff();
    auto& pilot = world().scenes().ActiveScene()->CreateGameObject("Autopilot").AddComponent<Autopilot>();
    pilot.player = pm;
    pilot.ball = &ballBody();
    // Waits until a direction is really held, since there would otherwise be nothing to release.
    RunUntil([&] { return pm->isMoveLeft || pm->isMoveRight; }, 2.0);
    ASSERT_TRUE(pm->isMoveLeft || pm->isMoveRight);
    // No frame runs between this call and the checks, so the buttons must be released by the
    // switching off itself and not by a later update.
    pilot.SetEnabled(false);
    EXPECT_FALSE(pm->isMoveLeft);
    EXPECT_FALSE(pm->isMoveRight);
    EXPECT_FALSE(pm->kick1);
}

} // namespace
