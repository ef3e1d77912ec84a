/*
 * Takes the real level from waiting through the opening freeze, the kick-off throw, goals and
 * restarts, by putting bodies at chosen places, running frames of 1/120 s and reading the player
 * script, score, stored preferences and HUD. The fixture adds the places and the throw formula to
 * PlayerLevel, and the parameterised suites build on it. Preferences and `skills` are set before
 * Open, because the level takes them in while it is created. Goal tests first play past the
 * opening freeze, and a second goal has to wait until the restart of the first is over.
 */
#include "PlayerLevel.h"
#include "engine/anim/Animator.h"
#include "engine/input/Keys.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/clock/Score.h"

#include <cmath>
#include <string>

namespace
{

using player_test::PlayerLevel;
using player_test::Skills;

constexpr float k_tolerance = 1e-3f;

/// The level through its match phases: waiting, opening freeze, play, goals and restarts.
class MatchPhases : public PlayerLevel
{
protected:
    engine::Vec2 KickOffSpot() const
    {
        return {tuning().markers.midTr.x, game::PlayerMovement::k_kickOffBallY};
    }
    /// Inside the opponents' goal (the human scores) or the human's goal, on the ground.
    engine::Vec2 InGoal(bool opponentsGoal) const
    {
        // The opponents' goal is at the left end and the human's at the right, so 2 m inside means
        // a smaller x for the first and a larger x for the second.
        const float x =
            opponentsGoal ? tuning().markers.enGatesTrigg.x - 2.0f : tuning().markers.plGatesTrigg.x + 2.0f;
        return {x, GroundTop() + tuning().bodies.ballRadius};
    }
    /// Runs frames until the kick-off throw and returns the time since the level loaded at it.
    float UntilThrow()
    {
        // Stays negative if no throw comes within the 4 s limit, so a caller comparing it with a
        // real throw time fails.
        float thrownAt = -1.0f;
        RunUntil(
            [&]
            {
                // The opening freeze and the restart after a goal both end in a throw, so both
                // flags must be down. The condition is tested before the first frame runs: called
                // during normal play, this returns the current time at once, so callers make sure
                // that a freeze or restart is running.
                if (!pm->restart && !pm->freezeOnStart)
                {
                    // Read right after the frame that cleared the flag, while the clock still
                    // shows the time of the throw, which ExpectedThrow needs for its cosine.
                    thrownAt = world().time().TimeSinceLevelLoad();
                    return true;
                }
                return false;
            },
            4.0);
        return thrownAt;
    }
    /// The throw's velocity as the ball was given it at time `t` since the level loaded.
    engine::Vec2 ExpectedThrow(float t, float side) const
    {
        // The side sets the direction and the cosine of the time varies the strength around it.
        // With a variation of 0.2, t = 0 and side -1, the factor is 0.2 - 1 = -0.8, so the ball
        // leaves to the left at 0.8 of ballStartSpeedX. The vertical speed does not vary.
        const auto& p = tuning().playerMovement;
        return {p.ballStartSpeedX * (p.throwVariation * std::cos(t) + side), p.ballStartSpeedY};
    }
};

// ---------------------------------------------------------------------------------------------
// Before the start and the opening freeze

TEST_F(MatchPhases, BeforeTheStartTheTimeStandsAndEverythingWaitsAtItsPlace)
{
    Open();
    // Head, ball and leg are moved away first, so the checks prove that they are put back and not
    // just that nothing moved them. StartMatch is not called, so this happens at time scale 0.
    playerBody().SetPosition({0.0f, 0.0f});
    PlaceBall({5.0f, 5.0f}, {3.0f, 3.0f});
    player.leg->transform().SetLocalPosition({0.5f, -0.5f});
    Frames(3);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_NEAR(playerBody().Position().x, tuning().markers.plStartTr.x, k_tolerance);
    EXPECT_NEAR(playerBody().Position().y, tuning().markers.plStartTr.y, k_tolerance);
    EXPECT_NEAR(ballBody().Position().x, KickOffSpot().x, k_tolerance);
    EXPECT_NEAR(ballBody().Position().y, KickOffSpot().y, k_tolerance);
    EXPECT_FLOAT_EQ(ballBody().Velocity().Length(), 0.0f);
    EXPECT_EQ(player.leg->transform().LocalPosition(), game::PlayerMovement::k_legRestPosition);
    EXPECT_TRUE(pm->freezeOnStart);
}

TEST_F(MatchPhases, TheOpeningFreezeHoldsTheKickOffForTwoSecondsOfPlayTime)
{
    Open();
    // Waiting for the start takes no play time.
    Frames(60);
    // The 60 frames before this (0.5 s) passed at time scale 0 and added nothing to the time since
    // the level loaded. That is why the throw time can be compared with restartDelay1 directly.
    StartMatch();
    Seconds(1.5);
    EXPECT_TRUE(pm->freezeOnStart);
    EXPECT_NEAR(ballBody().Position().x, KickOffSpot().x, k_tolerance);
    EXPECT_NEAR(ballBody().Position().y, KickOffSpot().y, 0.05f) << "placed every frame, it cannot fall";
    EXPECT_NEAR(enemyBody->Position().x, tuning().markers.enStartTr.x, k_tolerance);
    const float thrownAt = UntilThrow();
    EXPECT_NEAR(thrownAt, tuning().playerMovement.restartDelay1, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Kick-off throws

struct ThrowCase
{
    const char* name;
    // Just the sign is used: it picks the goal the ball is put into before the second throw.
    int goalsBefore; ///< 0: the first kick-off; 1: after a human goal; -1: after an opponent goal
    // 1 throws towards positive x, the human's end, and -1 towards the opponents' end.
    float side;      ///< expected direction factor
};

class KickOffThrow : public MatchPhases, public ::testing::WithParamInterface<ThrowCase>
{
};

TEST_P(KickOffThrow, GoesTowardsTheSideThatConcededLast)
{
    Open();
    StartMatch();
    float thrownAt = UntilThrow();
    if (GetParam().goalsBefore != 0)
    {
        Seconds(0.2);
        PlaceBall(InGoal(GetParam().goalsBefore > 0));
        Frames(1);
        // Without a running restart UntilThrow would return at once with a time that belongs to no
        // throw.
        ASSERT_TRUE(pm->restart);
        thrownAt = UntilThrow();
    }
    Frames(1);
    EXPECT_FLOAT_EQ(pm->ballImpulseSide, GetParam().side);
    const engine::Vec2 expected = ExpectedThrow(thrownAt, GetParam().side);
    // Sampled a frame after the throw: the air has slowed it by a little, gravity pulled it down.
    EXPECT_NEAR(ballBody().Velocity().x, expected.x, 0.05f * std::fabs(expected.x));
    // Half a metre per second over one frame of 1/120 s leaves room for a pull of up to 60 m/s².
    EXPECT_NEAR(ballBody().Velocity().y, expected.y, 0.5f);
    EXPECT_GT(ballBody().Velocity().x * GetParam().side, 0.0f);
    EXPECT_FALSE(engine::HasFlag(ballBody().Constraints(), engine::RigidbodyConstraints2D::FreezeRotation))
        << "the ball spins freely again";
}

INSTANTIATE_TEST_SUITE_P(MatchPhases, KickOffThrow,
                         ::testing::Values(ThrowCase{"firstTowardsThePlayer", 0, 1.0f},
                                           ThrowCase{"afterAPlayerGoalTowardsTheOpponent", 1, -1.0f},
                                           ThrowCase{"afterAnOpponentGoalTowardsThePlayer", -1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Goals

TEST_F(MatchPhases, ABallLyingInTheGoalCountsOnce)
{
    OpenAndKickOff();
    PlaceBall(InGoal(true));
    // The ball is held in the goal through the first part of the restart.
    for (int i = 0; i < static_cast<int>(0.45 / k_frame); ++i)
    {
        // Placed again before each frame, so the ball is found in the goal about 54 times in a row
        // while one goal may count.
        PlaceBall(InGoal(true));
        Frames(1);
    }
    EXPECT_TRUE(pm->restart);
    EXPECT_EQ(pm->GoalEventCount(), 1);
    EXPECT_EQ(pm->goalCheck1, 1);
    EXPECT_EQ(hub->scoreScr->score, 1);
    EXPECT_EQ(hub->scoreScr->score1, 0);
    EXPECT_EQ(m_app.app().prefs().GetInt(game::PrefKeys::k_totalGoals), 1);
    // By the restart's end the ball is back at the centre: no second goal from it.
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 3.0));
    // Half a second of play after the throw gives a wrongly repeated goal the time to show up in
    // the count.
    Seconds(0.5);
    EXPECT_EQ(pm->GoalEventCount(), 1);
    EXPECT_EQ(pm->goalCheck1, 0);
    EXPECT_EQ(pm->goalCheck, 0);
}

TEST_F(MatchPhases, EachGoalCountsForTheSideThatScored)
{
    OpenAndKickOff();
    PlaceBall(InGoal(false));
    Frames(1);
    EXPECT_EQ(hub->scoreScr->score1, 1);
    EXPECT_EQ(hub->scoreScr->score, 0);
    EXPECT_EQ(m_app.app().prefs().GetInt(game::PrefKeys::k_totalGoals), 0) << "only the human's goals count";
    // The second goal is set up after the restart has ended, since a ball in the goal during a
    // restart adds no goal.
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 3.0));
    PlaceBall(InGoal(true));
    Frames(1);
    EXPECT_EQ(hub->scoreScr->score, 1);
    // Goals of both sides add up here, one for each.
    EXPECT_EQ(pm->GoalEventCount(), 2);
}

TEST_F(MatchPhases, AGoalIsOnlyBelowTheCrossbar)
{
    OpenAndKickOff();
    const float crossbar = tuning().markers.enGatesTrigg.y;
    // Without gravity the ball keeps the exact height it is given, so the second placement tests
    // the limit itself and not a point just below it.
    ballBody().SetGravityScale(0.0f);
    // The rule alone: the bar's body would push a ball at its height out again.
    level.pitch.leftGoal.crossbar->SetEnabled(false);
    PlaceBall({InGoal(true).x, crossbar + 0.5f});
    Frames(1);
    EXPECT_FALSE(pm->restart) << "over the bar";
    // The limit belongs to the goal: the ball's centre exactly at the marker's height counts,
    // while 0.5 m above it did not.
    PlaceBall({InGoal(true).x, crossbar});
    Frames(1);
    EXPECT_TRUE(pm->restart) << "on the bar's height";
}

struct PresentationCase
{
    const char* name;
    // Picks the goal the ball is put into and is also the expected result of the money checks.
    bool humanScores;
};

class GoalPresentation : public MatchPhases, public ::testing::WithParamInterface<PresentationCase>
{
};

TEST_P(GoalPresentation, ShowsTheBannerAndTheMoneyOnlyForTheHuman)
{
    OpenAndKickOff();
    ASSERT_FALSE(bannerAnim->gameObject().ActiveSelf());
    // Written straight into the field, so the bank text still shows the sum from the level's
    // creation. After an opponent's goal the text must still differ from this sum, which shows
    // that it was not refreshed.
    hub->alPrScr->moneyCount = 777;
    PlaceBall(InGoal(GetParam().humanScores));
    Frames(1);
    EXPECT_TRUE(bannerAnim->gameObject().ActiveSelf());
    EXPECT_TRUE(bannerAnim->Enabled());
    EXPECT_EQ(moneyAnim->IsInState("pop"), GetParam().humanScores) << "trigger \"0\" on the human's goal";
    // The human's goal pays its prize into the bank, which then shows the new sum.
    EXPECT_EQ(hub->alPrScr->moneyCount > 777, GetParam().humanScores);
    EXPECT_EQ(bank->GetText() == game::CommonUtilsPloxen::MoneyString(hub->alPrScr->moneyCount),
              GetParam().humanScores)
        << bank->GetText();
}

INSTANTIATE_TEST_SUITE_P(MatchPhases, GoalPresentation,
                         ::testing::Values(PresentationCase{"human", true},
                                           PresentationCase{"opponent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The restart sequence

TEST_F(MatchPhases, TheRestartStopsTheHeadsThenPlacesTheKickOffThenThrows)
{
    OpenAndKickOff();
    // Both heads stand away from their kick-off places, so stopping on the spot can be told apart
    // from being placed at the start.
    playerBody().SetPosition({0.0f, GroundTop() + tuning().bodies.headRadius});
    enemyBody->SetPosition({-10.0f, GroundTop() + tuning().bodies.headRadius});
    Seconds(0.2);
    engine::Input& keys = input();
    keys.InjectKey(engine::Key::D, true);
    // The opponent's controller is switched off in this level, so its speed has to be given by
    // hand.
    enemyBody->SetVelocity({-6.0f, 0.0f});
    Frames(5);
    ASSERT_GT(playerBody().Velocity().x, 10.0f);
    PlaceBall(InGoal(true));
    Frames(1);
    ASSERT_TRUE(pm->restart);

    // First part: both heads stop where they are, though the drive is still held.
    Seconds(0.3);
    // Confirms that the samples below fall into the first part of the restart.
    EXPECT_LT(pm->restartTimer, tuning().playerMovement.restartDelay2);
    EXPECT_NEAR(playerBody().Velocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(enemyBody->Velocity().x, 0.0f, 0.01f);
    EXPECT_LT(playerBody().Position().x, 3.0f) << "not yet at its start";

    // Second part: everything at its kick-off place.
    Seconds(0.7);
    EXPECT_GT(pm->restartTimer, tuning().playerMovement.restartDelay2);
    EXPECT_TRUE(pm->restart);
    EXPECT_NEAR(playerBody().Position().x, tuning().markers.plStartTr.x, k_tolerance);
    EXPECT_NEAR(enemyBody->Position().x, tuning().markers.enStartTr.x, k_tolerance);
    EXPECT_NEAR(ballBody().Position().x, KickOffSpot().x, k_tolerance);
    EXPECT_FALSE(ground->isBallGrounded);

    // At restartDelay1: the throw, and play again.
    const float goalAt = world().time().TimeSinceLevelLoad() - 1.0f;
    // The waits of 0.3 s and 0.7 s ran at time scale 1, so the goal was 1.0 s ago and the throw is
    // measured from there.
    const float thrownAt = UntilThrow();
    EXPECT_NEAR(thrownAt - goalAt, tuning().playerMovement.restartDelay1, 0.03f);
    EXPECT_FLOAT_EQ(pm->restartTimer, 0.0f);
    EXPECT_EQ(pm->goalCheck1, 0);
    Seconds(0.2);
    // The key has been down since before the goal and is not pressed again: the restart suppresses
    // the drive but does not lose the held key.
    EXPECT_GT(playerBody().Velocity().x, 10.0f) << "the held drive acts again";
    keys.InjectKey(engine::Key::D, false);
}

// ---------------------------------------------------------------------------------------------
// Creation

struct DerivedCase
{
    const char* name;
    Skills skills;
    // Upgrade levels as stored in the preferences, not percentages.
    int upgrSpeed, upgrKick, upgrJump;
};

class DerivedValues : public MatchPhases, public ::testing::WithParamInterface<DerivedCase>
{
};

TEST_P(DerivedValues, ComeFromTheSkillsAndTheUpgrades)
{
    const DerivedCase& c = GetParam();
    // Has to come before Open, because Build copies the skills into the carrier while the scene
    // loads.
    skills = c.skills;
    m_app.app().prefs().SetInt(game::PrefKeys::k_upgradeSpeed, c.upgrSpeed);
    m_app.app().prefs().SetInt(game::PrefKeys::k_upgradeKick, c.upgrKick);
    m_app.app().prefs().SetInt(game::PrefKeys::k_upgradeJump, c.upgrJump);
    Open();
    const auto& p = tuning().playerMovement;
    // Skill and upgrade multiply. A speed level adds 1.5 percent, a jump or kick level 2 percent.
    // In the case "both", speed is 1.26 * 1.15 = 1.449 of its base, jump 1.43 * 1.04 = 1.4872 and
    // torque 0.79 * 1.14 = 0.9006.
    const float speed = p.maxSpeed0 * c.skills.speed / 100.0f * (100.0f + 1.5f * c.upgrSpeed) / 100.0f;
    const float jump = p.jumpForce0 * c.skills.jump / 100.0f * (100.0f + 2.0f * c.upgrJump) / 100.0f;
    const float torque = p.kickTorque0 * c.skills.kick / 100.0f * (100.0f + 2.0f * c.upgrKick) / 100.0f;
    // Takes the upgrade alone: in the case "both" it is 1.14 of the base, although the kick skill
    // is 79.
    const float kickSpeed = p.kickSpeed0 * (100.0f + 2.0f * c.upgrKick) / 100.0f;
    EXPECT_FLOAT_EQ(pm->maxSpeed, speed);
    EXPECT_FLOAT_EQ(pm->jumpForce, jump);
    EXPECT_FLOAT_EQ(pm->jumpForceDef, jump);
    EXPECT_FLOAT_EQ(pm->kickTorque, torque);
    EXPECT_FLOAT_EQ(pm->kickSpeed, kickSpeed) << "the kick skill scales the torque only";
}

INSTANTIATE_TEST_SUITE_P(MatchPhases, DerivedValues,
                         ::testing::Values(DerivedCase{"base", {100.0f, 100.0f, 100.0f}, 0, 0, 0},
                                           DerivedCase{"skillsOnly", {80.0f, 120.0f, 90.0f}, 0, 0, 0},
                                           DerivedCase{"upgradesOnly", {100.0f, 100.0f, 100.0f}, 4, 3, 5},
                                           DerivedCase{"both", {126.0f, 79.0f, 143.0f}, 10, 7, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchPhases, CreationShowsTheMoneyAndHidesTheGoalBanner)
{
    // Stored before Open, and no frame runs afterwards, so the text checked below comes from the
    // creation itself.
    m_app.app().prefs().SetInt(game::PrefKeys::k_moneyCount, 12500);
    Open();
    EXPECT_EQ(bank->GetText(), game::CommonUtilsPloxen::MoneyString(12500));
    EXPECT_FALSE(bannerAnim->Enabled());
    EXPECT_FALSE(bannerAnim->gameObject().ActiveSelf());
}

} // namespace
