/*
 * Plays match levels step by step and checks when the first opponent and the goalkeeper take off,
 * and how the goalkeeper's place and drive change. A callback in early->onStep typically rewrites
 * positions or the jump request in each physics step, so that the scene stays put while the
 * opponents react to it. TakeOffs then occupies late->onStep and notes the steps in which a body
 * has its take-off speed. Its step numbers start at its creation, so tests that need a settled
 * scene run a few steps first. Goalkeeper tests open the level themselves, because the second
 * opponent has to be asked for beforehand.
 */
#include "OpponentLevel.h"
#include "game/match/ball/BallLinks.h"
#include "game/match/player/PlayerLinks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// When the opponents leave the ground: the first opponent's swinging jump sensor, the human's
// close-heads request, the jump latch on real heads, and the goalkeeper's jump for a near ball.
namespace
{

using opponent_test::OpponentLevel;

/// Counts the physics steps in which `body` was given a take-off (its vertical speed set to the
/// take-off speed `jumpForce` by the opponents' own steps).
class TakeOffs
{
public:
    // The callback keeps this object's address and references to the body and the force, so all
    // three must stay in place while steps run. The force is read anew in each step, so a later
    // change to it moves the threshold too.
    TakeOffs(opponent_test::LateStep& late, const engine::Rigidbody2D& body, const float& jumpForce)
    {
        late.onStep = [this, &body, &jumpForce]
        {
            // Without the check for a positive force, a body at rest would count as taking off
            // when the force is zero. The factor 0.999 leaves room for rounding.
            if (jumpForce > 0.0f && body.Velocity().y >= 0.999f * jumpForce)
            {
                steps.push_back(step);
                times.push_back(body.world().time().TimeSinceLevelLoad());
            }
            // Counted after the test, so the first step after construction is number 0.
            ++step;
        };
    }
    std::vector<int> steps;
    /// s of scaled time since the level loaded, per take-off.
    std::vector<float> times;
    int step = 0;
};

class Jumps : public OpponentLevel
{
protected:
    void SetUp() override { OpenAndWaitForSensor(); }

    /// The centre of the jump sensor's zone, in the world.
    engine::Vec2 SensorCentre() const
    {
        // The zone reaches up from the sensor's origin, so its centre lies half its height above
        // that point. TransformPoint applies the current swing angle, so the result moves from
        // step to step.
        return hub->jScr->transform().TransformPoint({0.0f, 0.5f * tuned.jumpScript.zoneSize.y});
    }
};

// Five requests in a row, in steps 0 to 4, may lift the opponent only in step 0. It is placed just
// once, so it can rise and land freely during the 100 steps.
TEST_F(Jumps, RequestsOnConsecutiveStepsGiveOneTakeOff)
{
    PlaceEnemy(first, {-60.0f, StandingY()});
    Steps(5);
    ASSERT_TRUE(ground->isEnemyGrounded);
    int step = 0;
    early->onStep = [&]
    {
        Place(ballBody(), BallOnGround(30.0f));
        // From the sixth step on this writes false, which also wipes a request left by anything
        // else before this callback.
        hub->jScr->jump = step++ < 5;
    };
    TakeOffs takeOffs(*late, *first.body, enemy().jumpForce);
    Steps(100);
    EXPECT_EQ(takeOffs.steps, std::vector<int>{0});
}

// Putting the opponent back at standing height in each step keeps it able to jump, so only the
// latch spaces the take-offs. With a period of 10, a window of 30 steps holds exactly three of
// them wherever in the period it begins.
TEST_F(Jumps, HeldOnTheGroundItTakesOffOncePerTenSteps)
{
    early->onStep = [&]
    {
        Place(ballBody(), BallOnGround(30.0f));
        PlaceEnemy(first, {-60.0f, StandingY()});
        hub->jScr->jump = true;
    };
    Steps(3);
    TakeOffs takeOffs(*late, *first.body, enemy().jumpForce);
    Steps(30);
    // An assert, because the lines below index the third entry.
    ASSERT_EQ(takeOffs.steps.size(), 3u);
    EXPECT_EQ(takeOffs.steps[1] - takeOffs.steps[0], game::JumpLatch::k_period);
    EXPECT_EQ(takeOffs.steps[2] - takeOffs.steps[1], game::JumpLatch::k_period);
}

TEST_F(Jumps, TheHumansCloseHeadAsksTheFirstOpponentToJump)
{
    const float x = -40.0f;
    const float gap = 0.15f;
    // Two head radii between the centres make the heads touch; the gap is added on top.
    const float humanX = x + 2.0f * HeadRadius() + gap;
    early->onStep = [&]
    {
        Place(ballBody(), BallOnGround(30.0f));
        // Only x is pinned. Height and vertical speed carry over, so a jump can play out and the
        // requests made in mid-air are really tested.
        first.body->SetPosition({x, first.body->Position().y});
        first.body->SetVelocity({0.0f, first.body->Velocity().y});
        PlaceHuman(humanX);
    };
    PlaceEnemy(first, {x, StandingY()});
    TakeOffs takeOffs(*late, *first.body, enemy().jumpForce);
    Steps(60);
    ASSERT_FALSE(takeOffs.steps.empty()) << "no jump with the heads " << gap << " m apart";
    EXPECT_LT(takeOffs.steps.front(), 5);
    EXPECT_EQ(takeOffs.steps.size(), 1u) << "requests while in the air are used up";
}

// The ball is moved to the sensor's centre in each step, so it follows both the swing and the
// opponent. The human stands 72 m away, which rules out the close-heads request as the cause of
// the jump.
TEST_F(Jumps, BallStayingInTheSensorMakesTheGroundedOpponentJump)
{
    PlaceEnemy(first, {-60.0f, StandingY()});
    Steps(5);
    early->onStep = [&]
    {
        Place(ballBody(), SensorCentre());
        PlaceHuman(12.0f);
    };
    TakeOffs takeOffs(*late, *first.body, enemy().jumpForce);
    Steps(40);
    ASSERT_FALSE(takeOffs.steps.empty());
    EXPECT_LT(takeOffs.steps.front(), 5);
}

TEST_F(Jumps, SensorIsIdleForItsCooldownAfterARestart)
{
    PlaceEnemy(first, {-60.0f, StandingY()});
    Steps(5);
    // A restart starts the cooldown; it lasts while 3 s of physics step lengths add up per frame.
    pm->restart = true;
    // One step with the flag up is enough for the sensor to start its cooldown, as the assert on
    // isRestart confirms.
    Steps(1);
    pm->restart = false;
    pm->restartTimer = 0.0f;
    ASSERT_TRUE(hub->jScr->isRestart);
    early->onStep = [&]
    {
        Place(ballBody(), SensorCentre());
        PlaceHuman(12.0f);
    };
    TakeOffs takeOffs(*late, *first.body, enemy().jumpForce);
    Seconds(2.8);
    EXPECT_TRUE(takeOffs.steps.empty()) << "jumped during the cooldown";
    // The two waits bracket the 3 s cooldown: nothing by 2.8 s, a take-off by 3.3 s. The recorder
    // runs through both, so an entry found now must come from the last half second.
    Seconds(0.5);
    EXPECT_FALSE(hub->jScr->isRestart);
    EXPECT_FALSE(takeOffs.steps.empty()) << "no jump after the cooldown";
}

TEST_F(Jumps, SensorSwingsWithinItsRange)
{
    const float zMin = tuned.jumpScript.zMin;
    const float zMax = tuned.jumpScript.zMax;
    // The sensor may pass a limit by up to one frame's turn before it reverses; 0.01 degrees
    // covers rounding.
    const float overshoot = tuned.jumpScript.rotC * static_cast<float>(k_frame) + 0.01f;
    float lowest = 360.0f;
    float highest = 0.0f;
    // Time for one full swing there and back, plus half a second. For instance, a range of 40
    // degrees at 80 degrees a second would give 1.0 + 0.5 = 1.5 s.
    const double swing = 2.0 * (zMax - zMin) / tuned.jumpScript.rotC + 0.5;
    for (double t = 0.0; t < swing; t += k_frame)
    {
        Steps(1);
        float z = std::fmod(hub->jScr->transform().LocalRotation(), 360.0f);
        // fmod keeps the sign, so a rotation of -30 stays -30 and becomes 330 here, comparable
        // with zMin and zMax.
        z += z < 0.0f ? 360.0f : 0.0f;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GE(lowest, zMin - overshoot);
    EXPECT_LE(highest, zMax + overshoot);
    EXPECT_LT(lowest, zMin + 1.0f) << "the swing must reach its lower end";
    EXPECT_GT(highest, zMax - 1.0f) << "the swing must reach its upper end";
}

TEST_F(Jumps, LinksReachTheFirstOpponent)
{
    ASSERT_FALSE(hub->jScr->jump);
    game::player_links::AskFirstOpponentToJump(hub);
    EXPECT_TRUE(hub->jScr->jump);
    // Both values are tried, so a link that returned a constant would fail.
    for (const bool kicking : {true, false})
    {
        enemy().isKick = kicking;
        EXPECT_EQ(game::ball_links::HeadKicking(hub, false), kicking);
    }
    EXPECT_EQ(game::player_links::OpponentLegJoint(hub, 0), first.legJoint);
    // A match with one opponent: the second is there, switched off.
    EXPECT_EQ(game::player_links::OpponentLegJoint(hub, 1), level.opponents[1].legJoint);
    EXPECT_EQ(game::player_links::SecondOpponentBody(hub), level.opponents[1].body);
    EXPECT_FALSE(level.opponents[1].head->ActiveInHierarchy());
}

// Base for tests with a goalkeeper as second opponent. SetUp only sets the flag, so each test must
// open the level itself, in the way it needs.
class Keeper : public OpponentLevel
{
protected:
    void SetUp() override { withSecond = true; }
    float GkX() const { return tuned.markers.gkStateTr.x; }
    /// Keeps the first opponent and the human out of the way.
    void Aside()
    {
        PlaceEnemy(first, {30.0f, StandingY()});
        PlaceHuman(40.0f);
    }
};

// The place swings 12 m either way around a point 9 m in front of the marker. The 700 steps must
// cover both ends, and the tolerance allows for sampling only once per step.
TEST_F(Keeper, PlaceSweepsFromThreeBehindToTwentyOneInFrontOfItsMarker)
{
    OpenAndKickOff();
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 700; ++i)
    {
        Steps(1);
        lowest = std::min(lowest, keeper().defPosX);
        highest = std::max(highest, keeper().defPosX);
    }
    EXPECT_NEAR(lowest, GkX() - 3.0f, 0.05f);
    EXPECT_NEAR(highest, GkX() + 21.0f, 0.05f);
}

TEST_F(Keeper, SweepFollowsTheTimeSinceTheLevelLoadedSoAReopenedLevelSweepsTheSame)
{
    const auto sweep = [this]
    {
        Open();
        StartMatch();
        std::vector<float> places;
        for (int i = 0; i < 120; ++i)
        {
            Steps(1);
            places.push_back(keeper().defPosX);
        }
        return places;
    };
    // This local hides the fixture's first opponent of the same name. The lists are compared
    // exactly, so a sweep driven by the application's running time would fail after the extra 1.3
    // s.
    const std::vector<float> first = sweep();
    Seconds(1.3); // the application runs on; the next level loads later
    EXPECT_EQ(sweep(), first);
}

// Offsets are along x in metres, positive away from the keeper's own goal. The drive is the exact
// Force expected.
struct GuardCase
{
    const char* name;
    float ballFromKeeper;
    float keeperFromPlace;
    float drive;
};

class KeeperGuard : public Keeper, public ::testing::WithParamInterface<GuardCase>
{
};

TEST_P(KeeperGuard, StaysBetweenBallAndGoal)
{
    const GuardCase& c = GetParam();
    OpenAndKickOff();
    early->onStep = [&]
    {
        Aside();
        // The place keeps sweeping, so keeper and ball are set relative to its current value. In
        // the first case the keeper is 2 m short of its place and the ball 6 m short: it must go
        // back, although the second case, equally short but with the ball ahead, sends it out.
        const float x = keeper().defPosX + c.keeperFromPlace;
        PlaceEnemy(second, {x, StandingY()});
        Place(ballBody(), BallOnGround(x + c.ballFromKeeper));
    };
    Steps(2);
    EXPECT_EQ(keeper().Force, c.drive);
}

INSTANTIATE_TEST_SUITE_P(Places, KeeperGuard,
                         ::testing::Values(GuardCase{"ballBehindGoesBack", -4.0f, -2.0f, -1.0f},
                                           GuardCase{"shortOfItsPlaceGoesOut", 20.0f, -2.0f, 1.0f},
                                           GuardCase{"pastItsPlaceComesBack", 20.0f, 2.0f, -1.0f}),
                         [](const ::testing::TestParamInfo<GuardCase>& info)
                         { return std::string(info.param.name); });

struct KeeperJumpCase
{
    const char* name;
    engine::Vec2 ballFromKeeper;
    bool jumps;
};

class KeeperJump : public Keeper, public ::testing::WithParamInterface<KeeperJumpCase>
{
};

// The keeper is held on the ground at one spot with the ball at a fixed offset. The cases enclose
// the limits: 5 m ahead jumps and 12 m does not, 8 m up jumps and 21 m does not.
TEST_P(KeeperJump, JumpsForANearBall)
{
    const KeeperJumpCase& c = GetParam();
    OpenAndWaitForSensor();
    const engine::Vec2 at{GkX() + 8.0f, StandingY()};
    early->onStep = [&]
    {
        Aside();
        PlaceEnemy(second, at);
        Place(ballBody(), at + c.ballFromKeeper);
    };
    Steps(3);
    TakeOffs takeOffs(*late, *second.body, keeper().jumpForce);
    Steps(30);
    // Only whether it jumped matters; a held ball may cause several take-offs in 30 steps.
    EXPECT_EQ(!takeOffs.steps.empty(), c.jumps);
}

INSTANTIATE_TEST_SUITE_P(Balls, KeeperJump,
                         ::testing::Values(KeeperJumpCase{"aheadAndAbove", {5.0f, 8.0f}, true},
                                           KeeperJumpCase{"behindLow", {-9.0f, -1.0f}, true},
                                           KeeperJumpCase{"tooFarAhead", {12.0f, 0.0f}, false},
                                           KeeperJumpCase{"tooHigh", {3.0f, 21.0f}, false}),
                         [](const ::testing::TestParamInfo<KeeperJumpCase>& info)
                         { return std::string(info.param.name); });

TEST_F(Keeper, FirstJumpOnlyAfterThreeSecondsOfTheLevel)
{
    Open();
    const engine::Vec2 at{GkX() + 8.0f, StandingY()};
    early->onStep = [&]
    {
        Aside();
        PlaceEnemy(second, at);
        Place(ballBody(), at + engine::Vec2{4.0f, 4.0f});
    };
    // Recording begins before the match starts, so a take-off during the start would be caught as
    // well.
    TakeOffs takeOffs(*late, *second.body, keeper().jumpForce);
    StartMatch();
    Seconds(3.5);
    ASSERT_FALSE(takeOffs.steps.empty());
    const double firstTakeOff = takeOffs.times.front();
    // The ball is near from the beginning, so time alone delays the jump. The times count from the
    // level's loading, not from the recorder's creation, and the first must fall in a 0.2 s
    // window.
    EXPECT_GT(firstTakeOff, shipped().playerMovement.restartDelay1 + 1.0);
    EXPECT_LT(firstTakeOff, shipped().playerMovement.restartDelay1 + 1.2);
}

// Counterpart of the one-opponent link test: with the second switched on, the hub's two enemy
// pointers and the links must lead to the matching opponents.
TEST_F(Keeper, LinksReachBothOpponents)
{
    Open();
    EXPECT_EQ(hub->enAlg, first.enemy);
    EXPECT_EQ(hub->enAlg_1, second.enemy);
    EXPECT_EQ(game::player_links::SecondOpponentBody(hub), second.body);
    EXPECT_EQ(game::player_links::OpponentLegJoint(hub, 1), second.legJoint);
    EXPECT_EQ(keeper()._enType, game::EOpponentType::Goalkeeper);
}

} // namespace
