/*
 * Holds ball, opponent and human in chosen places while physics steps run, and reads the drive the
 * opponent decides on. The score, the periods and the defence window select between defending and
 * attacking; the positions select the chase, holding back and idling. Because the opponent keeps
 * timers and counters between steps, the holds rewrite those a test does not want to run on. Hooks
 * before and after the opponent's step set its inputs and catch its result. Most tests start after
 * kick-off, but those that must change the set-up first open the level themselves.
 */
#include "OpponentLevel.h"
#include "game/match/clock/ClockLinks.h"

#include <string>
#include <vector>

// How the first opponent chooses its drive: the defence window, defend or attack by the score and
// the clock, the chase, holding back, idling and the drift home; and the stop flag.
namespace
{

using opponent_test::OpponentLevel;

constexpr float k_defend = -1.0f; // back towards its defence place
constexpr float k_attack = 1.0f;  // up behind the ball

// Each test starts in a running match. Anything the level reads when it opens is therefore too
// late to change in the test body.
class Drive : public OpponentLevel
{
protected:
    void SetUp() override { OpenAndKickOff(); }

    float DefX() const { return tuned.markers.defPosTr.x; }
    /// The scene that tells defending from attacking: the ball lying in the human's half, the
    /// opponent just in front of its defence place, the human in front of it (no chase). Defending
    /// sends it back to its place, attacking up behind the ball.
    void HoldDefendOrAttack(std::function<void()> also = {})
    {
        Hold(BallOnGround(0.0f), DefX() + 1.0f, 12.0f,
             [this, also]
             {
                 // Cleared so that idling cannot set in and reverse the drive that is being
                 // measured.
                 enemy().boredTimer = 0.0f;
                 // The default is an empty function, and calling that would throw.
                 if (also)
                 {
                     also();
                 }
             });
    }
    /// Two steps, so that the frame's defence place follows the held ball; the last drive.
    float Decide()
    {
        Steps(2);
        return enemy().Force;
    }
};

// The window's clock must advance with play and stand still in a restart. One second of play has
// to add one second, within 0.03 s.
TEST_F(Drive, DefenceWindowOpensAtCreationAndRunsOnlyInPlay)
{
    // The opening freeze has passed: the window has counted only the steps since the throw.
    EXPECT_TRUE(enemy().isTimDef);
    EXPECT_LT(enemy().timDef, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(enemy().timDef, 1.0f, 0.03f);
    pm->restart = true;
    const float before = enemy().timDef;
    Steps(10);
    EXPECT_FLOAT_EQ(enemy().timDef, before) << "the window must stand still during a restart";
}

// The score and the periods left, with the length of the defence window they must give.
struct WindowCase
{
    const char* name;
    int periods;
    int human;
    int opponents;
    float window; ///< s
};

class DefenceWindow : public Drive, public ::testing::WithParamInterface<WindowCase>
{
};

// Starts the window 0.015 s before its end, so it must survive one step and end on the second.
// With a step of 0.01 s and a 35 s window, the time goes from 34.985 to 34.995, still on, and then
// to 35.005, which ends it and sets the time back to 0.
TEST_P(DefenceWindow, EndsWhenItsLengthIsPassed)
{
    const WindowCase& c = GetParam();
    HoldDefendOrAttack();
    clock->matchPeriods = c.periods;
    SetScore(c.human, c.opponents);
    enemy().isTimDef = true;
    enemy().timDef = c.window - 0.015f;
    Steps(1);
    EXPECT_TRUE(enemy().isTimDef) << "ended before " << c.window << " s";
    Steps(1);
    EXPECT_FALSE(enemy().isTimDef) << "still on after " << c.window << " s";
    EXPECT_EQ(enemy().timDef, 0.0f);
}

// With two periods to play the window is 35 s, even when the human is two ahead. In the last
// period it depends on the score: 1 s when level, 1.5 s and 2 s when the human leads by one and
// two, and none when the opponent is two ahead.
INSTANTIATE_TEST_SUITE_P(Lengths, DefenceWindow,
                         ::testing::Values(WindowCase{"firstOfTwoPeriods", 2, 0, 0, 35.0f},
                                           WindowCase{"firstOfTwoPeriodsHumanAhead", 2, 2, 0, 35.0f},
                                           WindowCase{"lastPeriodLevel", 1, 0, 0, 1.0f},
                                           WindowCase{"lastPeriodHumanTwoAhead", 1, 2, 0, 2.0f},
                                           WindowCase{"lastPeriodHumanOneAhead", 1, 1, 0, 1.5f},
                                           WindowCase{"lastPeriodOpponentTwoAhead", 1, 0, 2, 0.0f}),
                         [](const ::testing::TestParamInfo<WindowCase>& info)
                         { return std::string(info.param.name); });

// A score before and after one goal, and whether that goal must open the window again.
struct GoalCase
{
    const char* name;
    int human, opponents; ///< before the goal
    int humanAfter, opponentsAfter;
    bool windowOn; ///< after the goal
};

class GoalReopensWindow : public Drive, public ::testing::WithParamInterface<GoalCase>
{
};

TEST_P(GoalReopensWindow, UnlessTheHumanLeadsByThree)
{
    const GoalCase& c = GetParam();
    HoldDefendOrAttack();
    SetScore(c.human, c.opponents);
    enemy().isTimDef = false;
    enemy().timDef = 0.0f;
    // One step with the old score, so that the opponent has seen it and the window is proved to
    // stay off without a goal. The new score is then written directly and appears to the opponent
    // as a goal in the next step.
    Steps(1);
    ASSERT_FALSE(enemy().isTimDef);
    hub->scoreScr->score = c.humanAfter;
    hub->scoreScr->score1 = c.opponentsAfter;
    Steps(1);
    EXPECT_EQ(enemy().isTimDef, c.windowOn);
    EXPECT_LE(enemy().timDef, 0.011f) << "a goal starts the window's time afresh";
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalReopensWindow,
                         ::testing::Values(GoalCase{"opponentScores", 0, 0, 0, 1, true},
                                           GoalCase{"humanToOneAhead", 0, 0, 1, 0, true},
                                           GoalCase{"humanToTwoAhead", 1, 0, 2, 0, true},
                                           GoalCase{"humanToThreeAhead", 2, 0, 3, 0, false}),
                         [](const ::testing::TestParamInfo<GoalCase>& info)
                         { return std::string(info.param.name); });

// The match state that decides the mode, and the drive that shows it.
struct ModeCase
{
    const char* name;
    int human, opponents;
    bool windowOn;
    int periods;
    bool goldenGoal;
    float drive;
};

class ModeByScore : public Drive, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(ModeByScore, DefendsOrAttacks)
{
    const ModeCase& c = GetParam();
    clock->matchPeriods = c.periods;
    clock->isGoldenGoal = c.goldenGoal;
    SetScore(c.human, c.opponents);
    HoldDefendOrAttack(
        [this, c]
        {
            // Rewritten while the hold runs, so the window can neither run out nor reopen during
            // the two steps of the decision.
            enemy().isTimDef = c.windowOn;
            enemy().timDef = 0.0f;
        });
    EXPECT_EQ(Decide(), c.drive);
}

// With the score level or the human two ahead, the window decides. An opponent in the lead defends
// even after the window, a human lead of three makes it attack even within the window, and in the
// golden goal it defends with the window off.
INSTANTIATE_TEST_SUITE_P(
    Scores, ModeByScore,
    ::testing::Values(ModeCase{"levelInTheWindow", 0, 0, true, 2, false, k_defend},
                      ModeCase{"levelAfterTheWindow", 0, 0, false, 2, false, k_attack},
                      ModeCase{"opponentLeadsAfterTheWindow", 0, 1, false, 2, false, k_defend},
                      ModeCase{"humanTwoAheadInTheWindow", 2, 0, true, 2, false, k_defend},
                      ModeCase{"humanTwoAheadAfterTheWindow", 2, 0, false, 2, false, k_attack},
                      ModeCase{"humanThreeAheadInTheWindow", 3, 0, true, 2, false, k_attack},
                      ModeCase{"goldenGoal", 0, 0, false, 0, true, k_defend}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Both halves have the same ball, opponent and open window; only the human moves. Ten metres
// behind the defence place he leaves the way to the ball free and the opponent chases it, while in
// front of it he makes the opponent defend.
TEST_F(Drive, ChasesABallFarAheadWhenTheHumanIsBehindEvenWhileDefending)
{
    enemy().isTimDef = true;
    Hold(BallOnGround(0.0f), DefX() + 1.0f, DefX() - 10.0f, [this] { enemy().timDef = 0.0f; });
    EXPECT_EQ(Decide(), 1.0f);
    // The same with the human in front: it defends.
    Hold(BallOnGround(0.0f), DefX() + 1.0f, 12.0f,
         [this]
         {
             enemy().timDef = 0.0f;
             enemy().boredTimer = 0.0f;
         });
    EXPECT_EQ(Decide(), k_defend);
}

// The target lies normalDistance behind the ball, which is at x = 0. Half a metre too near gives a
// full drive back. High above the ball and half a metre beyond the target it backs off at half
// drive, but two metres beyond it drives forward although it is just as high.
TEST_F(Drive, AttackGetsBehindTheBallAndBacksOffFromAbove)
{
    enemy().isTimDef = false;
    const float bx = 0.0f;
    const float distToBall = enemy().Tuning().normalDistance;
    struct Case
    {
        float enemyX;
        float enemyY;
        float drive;
    };
    const float standing = StandingY();
    const float high = BallOnGround(bx).y + 1.5f; // above the ball by more than 1 m
    for (const Case c : {Case{bx - distToBall + 0.5f, standing, -1.0f},
                         Case{bx - distToBall - 0.5f, high, -0.5f}, Case{bx - distToBall - 2.0f, high, 1.0f}})
    {
        early->onStep = [&, c]
        {
            Place(ballBody(), BallOnGround(bx));
            PlaceEnemy(first, {c.enemyX, c.enemyY});
            PlaceHuman(12.0f);
        };
        EXPECT_EQ(Decide(), c.drive) << "opponent at " << c.enemyX << ", " << c.enemyY;
    }
}

TEST_F(Drive, HoldsBackForUpToTwoSecondsWhileTheBallIsInItsHalfAndTheHumanInHis)
{
    // Several hold-backs: each starts at the long distance and returns to the normal one within 2 s.
    int holdBacks = 0;
    for (int episode = 0; episode < 6; ++episode)
    {
        // The scene for holding back: the ball 15 m inside the opponent's half, the opponent 30 m
        // behind it and the human 25 m inside his own half.
        Hold(BallOnGround(MidX() - 15.0f), MidX() - 45.0f, MidX() + 25.0f);
        double heldBack = 0.0;
        bool returned = false;
        for (int step = 0; step < 250; ++step)
        {
            Steps(1);
            if (enemy().distToBall == enemy().Tuning().holdBackDistance)
            {
                // Once back at the normal distance, the opponent must stay there for the rest of
                // the episode. Holding back may start again after the scene has been broken, which
                // the second hold below does.
                ASSERT_FALSE(returned) << "held back again without the ball leaving";
                heldBack += k_frame;
            }
            else
            {
                ASSERT_EQ(enemy().distToBall, enemy().Tuning().normalDistance);
                returned = true;
            }
        }
        // One frame more than the maximum is allowed, since the time is counted in whole steps.
        EXPECT_LE(heldBack, enemy().Tuning().holdBackMax + k_frame);
        EXPECT_TRUE(returned);
        holdBacks += heldBack > 0.0 ? 1 : 0;
        // The human crosses into the opponent's half: normal distances at once, timer back to 0.
        Hold(BallOnGround(MidX() - 15.0f), MidX() - 45.0f, MidX() - 5.0f);
        Steps(2);
        EXPECT_EQ(enemy().distToBall, enemy().Tuning().normalDistance);
        EXPECT_EQ(enemy().whenKick, enemy().whenKick_State_1);
        EXPECT_EQ(enemy().dTim, 0.0f);
    }
    // Checked over all six episodes together, because a random time close to 0 may leave a single
    // episode without any held-back step.
    EXPECT_GT(holdBacks, 0) << "a random 0 to 2 s should hold back in most episodes";
}

// The drive before and after one idle step, with the counter that decides whether the step falls
// on the period.
struct IdleCase
{
    const char* name;
    float before;
    int counter; ///< the idle step counter before the step
    float after;
};

class Idling : public Drive, public ::testing::WithParamInterface<IdleCase>
{
};

// The step counts first and compares then: with boredMove at 13, a counter of 12 becomes 13 and
// reverses the drive, while 13 becomes 14 and leaves it. Reversing changes the sign and keeps the
// size, so -0.5 turns into 0.5 and 0 stays 0.
TEST_P(Idling, ReversesTheDriveOnItsPeriod)
{
    const IdleCase& c = GetParam();
    // Defending with the ball long in the human's half, between its place and 3 m in front of it.
    HoldDefendOrAttack();
    Steps(2);
    Hold(BallOnGround(0.0f), DefX() + 1.5f, 12.0f,
         [this, c]
         {
             enemy().isTimDef = true;
             enemy().timDef = 0.0f;
             enemy().boredTimer = 1.0f;
             enemy().boredTimer1 = c.counter;
             enemy().boredMove = 13;
             // Far above the counter, so that an idle jump does not fall into the measured step.
             enemy().boredJump = 1000;
             enemy().Force = c.before;
         });
    // A value no drive takes here, so the check fails if the late hook never ran. The hook reads
    // the drive after the opponent has changed what the hold wrote.
    float seen = 99.0f;
    late->onStep = [&]
    {
        seen = enemy().Force;
    };
    Steps(1);
    EXPECT_EQ(seen, c.after);
    EXPECT_FALSE(enemy().isKick);
}

INSTANTIATE_TEST_SUITE_P(Drives, Idling,
                         ::testing::Values(IdleCase{"rightTurnsLeft", 1.0f, 12, -1.0f},
                                           IdleCase{"backOffTurns", -0.5f, 12, 0.5f},
                                           IdleCase{"standingStaysStanding", 0.0f, 12, 0.0f},
                                           IdleCase{"offPeriodKeeps", 1.0f, 13, 1.0f}),
                         [](const ::testing::TestParamInfo<IdleCase>& info)
                         { return std::string(info.param.name); });

struct DriftCase
{
    const char* name;
    int periods;
    bool goldenGoal;
    int human, opponents;
    bool drifts;
};

// Not built on Drive, because the defence place has to be moved before the level opens and Drive
// opens it in its set-up.
class DriftHome : public OpponentLevel, public ::testing::WithParamInterface<DriftCase>
{
};

TEST_P(DriftHome, IdleInTheHumansHalfPullsBackOnlyWhenTheResultSuits)
{
    const DriftCase& c = GetParam();
    // The defence place in the human's half, so that the opponent idles there with no drive.
    tuned.markers.defPosTr.x = MidX() + 20.0f;
    OpenAndKickOff();
    clock->matchPeriods = c.periods;
    clock->isGoldenGoal = c.goldenGoal;
    SetScore(c.human, c.opponents);
    const float x = tuned.markers.defPosTr.x + 1.5f;
    // The human stands 10 m in front of the opponent, so there is no chase, and the idle timer is
    // already at 1 s, so it idles from the first step.
    Hold(BallOnGround(x + 25.0f), x, x + 10.0f,
         [this]
         {
             enemy().isTimDef = true;
             enemy().timDef = 0.0f;
             enemy().boredTimer = 1.0f;
             enemy().boredTimer1 = 0;
             enemy().boredJump = 1000;
             enemy().Force = 0.0f;
         });
    Steps(2);
    early->onStep = nullptr;
    // With no drive, a speed to the left can be put down to the drift alone.
    ASSERT_EQ(enemy().Force, 0.0f);
    // One step from rest: the drift's force against the ground's friction shows in the speed.
    const float vx = first.body->Velocity().x;
    if (c.drifts)
    {
        EXPECT_LT(vx, -0.3f);
    }
    else
    {
        EXPECT_NEAR(vx, 0.0f, 0.15f);
    }
}

// In the last period a level score or a lead is enough for the drift, and being behind prevents
// it. With two periods to play a lead of two is not enough and three is. In the golden goal there
// is no drift.
INSTANTIATE_TEST_SUITE_P(Results, DriftHome,
                         ::testing::Values(DriftCase{"lastPeriodLevel", 1, false, 0, 0, true},
                                           DriftCase{"lastPeriodAhead", 1, false, 0, 1, true},
                                           DriftCase{"lastPeriodBehind", 1, false, 1, 0, false},
                                           DriftCase{"firstPeriodThreeAhead", 2, false, 0, 3, true},
                                           DriftCase{"firstPeriodTwoAhead", 2, false, 0, 2, false},
                                           DriftCase{"goldenGoal", 0, true, 0, 0, false}),
                         [](const ::testing::TestParamInfo<DriftCase>& info)
                         { return std::string(info.param.name); });

// The drive is set to 0.25, a value the decisions tested here do not produce, so a new decision
// would show. The speed starts at one and a half times the maximum, so a working speed cap would
// show as well.
TEST_F(Drive, StopFlagFreezesDriveAndSpeedControlUntilTheNextLevel)
{
    game::ClockLinks links(hub);
    links.StopOpponents();
    ASSERT_TRUE(enemy().gameStop);
    const float tooFast = 1.5f * enemy().maxSpeed;
    enemy().Force = 0.25f;
    PlaceEnemy(first, {MidX(), StandingY()}, {tooFast, 0.0f});
    float seen = 0.0f;
    late->onStep = [&]
    {
        seen = first.body->Velocity().x;
    };
    Steps(1);
    EXPECT_EQ(enemy().Force, 0.25f) << "no drive decision while stopped";
    EXPECT_FLOAT_EQ(seen, tooFast) << "no speed cap while stopped: the opponent coasts";
}

// Opens its levels itself and needs no kick-off, since it reads nothing but the flag.
class FreshLevel : public OpponentLevel
{
};

TEST_F(FreshLevel, TheStopFlagEndsWithItsLevel)
{
    Open();
    game::ClockLinks(hub).StopOpponents();
    ASSERT_TRUE(enemy().gameStop);
    // The second opening replaces the level, so enemy() now gives the new level's opponent. The
    // assertion before it makes sure that the flag had really been set.
    Open();
    EXPECT_FALSE(enemy().gameStop) << "the next level's opponents play";
}

} // namespace
