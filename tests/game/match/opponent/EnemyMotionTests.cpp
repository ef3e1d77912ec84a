/*
 * Checks how an opponent's decisions turn into motion: the speed cap, the start and end of a kick,
 * lightning's effect on kicks, and the whole bicycle kick. Scenes are held by a callback that runs
 * before the opponents act in each physics step, while late->onStep reads the state they leave
 * before physics moves the bodies. Reading the body again after Steps therefore separates what the
 * opponent set from what the forces added. Tests that change the opponents' setup do so before
 * opening the level.
 */
#include "OpponentLevel.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

// How the opponent's drive and kick become motion: the speed cap, the kick's start and end on the
// leg's angle, and the bicycle kick's pose and return to rest.
namespace
{

using opponent_test::OpponentLevel;

class Motion : public OpponentLevel
{
protected:
    void SetUp() override { OpenAndKickOff(); }
};

// One row of the cap test. Speeds are multiples of the normal maxSpeed, so the rows hold whatever
// the tuning is.
struct CapCase
{
    const char* name;
    float speed;     ///< v.x in maxSpeeds at the start of the step
    float seen;      ///< v.x in maxSpeeds after the opponent's step
    bool forceAdded; ///< the drive's force acts in the step
    // Sets the cap to zero before the step; rows that leave it out keep the normal cap.
    bool struck = false;
};

class SpeedCap : public Motion, public ::testing::WithParamInterface<CapCase>
{
};

TEST_P(SpeedCap, CutsToNinetyEightPercentWithoutDrivingInThatStep)
{
    const CapCase& c = GetParam();
    // Copied before the struck case zeroes the field, because the start speed and the expected
    // speed both scale with the normal cap.
    const float maxSpeed = enemy().maxSpeed;
    ASSERT_GT(maxSpeed, 1.0f);
    if (c.struck)
    {
        enemy().maxSpeed = 0.0f; // as the lightning bonus leaves it
    }
    enemy().isTimDef = false;
    // Attacking a ball far ahead: the drive is +1.
    bool once = true;
    early->onStep = [&]
    {
        Place(ballBody(), BallOnGround(MidX() + 50.0f));
        PlaceHuman(MidX() + 32.0f);
        // The start speed is given only once; giving it again would overwrite the opponent's own
        // change.
        if (once)
        {
            PlaceEnemy(first, {MidX(), StandingY()}, {c.speed * maxSpeed, 0.0f});
            once = false;
        }
    };
    float seen = 0.0f;
    late->onStep = [&]
    {
        // Taken after the opponent's step but before the drive's force has changed the speed, so
        // it shows the cut alone.
        seen = first.body->Velocity().x;
    };
    Steps(1);
    ASSERT_EQ(enemy().Force, 1.0f);
    EXPECT_NEAR(seen, c.seen * maxSpeed, 1e-3f);
    const float after = first.body->Velocity().x;
    if (c.forceAdded)
    {
        EXPECT_GT(after, seen + 0.4f) << "the drive's force should act below the cap";
    }
    else
    {
        // Against a backward speed the bound is zero, not the speed seen, because the body may
        // slow down by itself. With -0.98 of the cap seen, anything up to 0.02 passes, but a push
        // forwards does not.
        EXPECT_LE(after, std::max(seen, 0.0f) + 0.02f) << "no drive force in a step that cuts the speed";
    }
}

// The cut goes to 98% of the cap, not of the current speed: 1.5 times the cap becomes 0.98, not
// 1.47. Exactly 1.0 is cut too, while 0.9 passes unchanged and gets the drive. When struck, the
// cap is 0, so 0.35 becomes 0.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedCap,
                         ::testing::Values(CapCase{"atTheCap", 1.0f, 0.98f, false},
                                           CapCase{"aboveTheCap", 1.5f, 0.98f, false},
                                           CapCase{"backwardsAboveTheCap", -1.2f, -0.98f, false},
                                           CapCase{"belowTheCap", 0.9f, 0.9f, true},
                                           CapCase{"struckByLightningStandsStill", 0.35f, 0.0f, false, true}),
                         [](const ::testing::TestParamInfo<CapCase>& info)
                         { return std::string(info.param.name); });

/// One physics step of a held kick scene, as the opponent saw it.
struct KickStep
{
    // Degrees; the leg swings from near 0 at rest down to -90 when fully out, so a smaller value
    // means further out.
    float angle;
    bool isKick;
};

// Holds a ball at a chosen offset from the opponent and records the kick step by step.
class KickControl : public Motion
{
protected:
    static constexpr float k_enemyX = -40.0f;
    /// The ball held ahead of the opponent at its centre's height, within the kick rule's reach but
    /// out of the boot's, so that the kick runs on the rule alone; `ballRise` lifts it.
    void HoldBallAhead(float ahead, float ballRise = 0.0f)
    {
        Hold({k_enemyX + ahead, StandingY() + ballRise}, k_enemyX, 12.0f);
    }
    // Returns one entry per physics step, taken after the opponent has decided.
    std::vector<KickStep> Record(int steps)
    {
        std::vector<KickStep> seen;
        late->onStep = [&]
        {
            seen.push_back({first.legJoint->JointAngle(), enemy().isKick});
        };
        Steps(steps);
        // The callback refers to the local list, so it must be gone before this function returns
        // and later steps run.
        late->onStep = nullptr;
        return seen;
    }
};

TEST_F(KickControl, StartsOnlyWithTheLegAtRestAndEndsAtMinusNinety)
{
    HoldBallAhead(6.0f);
    const std::vector<KickStep> steps = Record(150);
    int starts = 0;
    int ends = 0;
    // Compares neighbouring entries, so a kick already running in the first entry adds no start,
    // though its end still counts.
    for (std::size_t i = 1; i < steps.size(); ++i)
    {
        const KickStep& was = steps[i - 1];
        const KickStep& now = steps[i];
        if (!was.isKick && now.isKick)
        {
            ++starts;
            // The angle is negative while the leg is out, so "at least" means the leg has come
            // back.
            EXPECT_GE(now.angle, game::Enemy::k_legAtRest)
                << "kick restarted before the leg was back, step " << i;
        }
        if (was.isKick && !now.isKick)
        {
            ++ends;
            EXPECT_LE(now.angle, game::Enemy::k_legOut) << "kick ended before the leg was out, step " << i;
        }
    }
    EXPECT_GE(starts, 3) << "the leg must come back and kick again while the ball stays in reach";
    EXPECT_GE(ends, 2) << "the leg must reach -90 degrees";
}

TEST_F(KickControl, EndsAtOnceWhenTheBallLeavesTheVerticalBand)
{
    HoldBallAhead(6.0f);
    // Waits until the kick is under way with the leg past -20 degrees, so that the next step has a
    // running kick to stop.
    ASSERT_TRUE(RunUntil([this] { return enemy().isKick && first.legJoint->JointAngle() < -20.0f; }, 1.0));
    HoldBallAhead(6.0f, enemy().Tuning().kickBand + 1.0f);
    const std::vector<KickStep> steps = Record(1);
    EXPECT_FALSE(steps.front().isKick);
    // The leg is not yet fully out, which shows that the ball's height ended the kick and not the
    // angle rule.
    EXPECT_GT(steps.front().angle, game::Enemy::k_legOut);
}

TEST_F(KickControl, NoKickOutsideTheReach)
{
    struct Spot
    {
        float ahead;
        float rise;
    };
    // Too close (over the head, within the band), too far, behind.
    for (const Spot p :
         {Spot{0.8f, 4.5f}, Spot{enemy().Tuning().normalDistance + enemy().Tuning().kickExtra + 0.5f, 0.0f},
          Spot{-5.0f, 0.0f}})
    {
        HoldBallAhead(p.ahead, p.rise);
        // The level is not reopened between spots, so each one starts from the state the previous
        // one left.
        for (const KickStep& s : Record(40))
        {
            EXPECT_FALSE(s.isKick) << "ball " << p.ahead << " m ahead";
        }
    }
}

struct StruckCase
{
    const char* name;
    bool keeper;
    bool kicks;
};

class StruckKick : public OpponentLevel, public ::testing::WithParamInterface<StruckCase>
{
};

// Both types get the same scene: the kicker at -40 with the ball 6 m ahead, an offset at which the
// first opponent does kick when not struck. The other opponent stands 60 m away, so only the
// lightning flag and the type decide the outcome.
TEST_P(StruckKick, LightningOnTheFirstOpponentStopsKicksButTheGoalkeepers)
{
    const StruckCase& c = GetParam();
    withSecond = true;
    OpenAndKickOff();
    hub->jScr->isMolniya = true;
    const game::EnemyObjects& kicker = c.keeper ? second : first;
    const game::EnemyObjects& other = c.keeper ? first : second;
    const float x = -40.0f;
    early->onStep = [&]
    {
        PlaceEnemy(kicker, {x, StandingY()});
        PlaceEnemy(other, {x + 60.0f, StandingY()});
        Place(ballBody(), {x + 6.0f, StandingY()});
        PlaceHuman(12.0f);
    };
    bool kicked = false;
    late->onStep = [&]
    {
        // Latches, so a kick in a single one of the 60 steps is enough to count.
        kicked = kicked || kicker.enemy->isKick;
    };
    Steps(60);
    EXPECT_EQ(kicked, c.kicks);
}

INSTANTIATE_TEST_SUITE_P(Types, StruckKick,
                         ::testing::Values(StruckCase{"firstOpponent", false, false},
                                           StruckCase{"goalkeeper", true, true}),
                         [](const ::testing::TestParamInfo<StruckCase>& info)
                         { return std::string(info.param.name); });

class BicycleKick : public OpponentLevel
{
protected:
    void SetUp() override
    {
        // The type has to be in place before the level opens; the test's first assert confirms
        // that the opponent took it over.
        setup = opponent_test::OpponentSetup{};
        setup->oppType = game::EOpponentType::Bicycle;
        OpenAndKickOff();
    }
};

// Follows one bicycle kick from the ground through the flip to its end, then checks 30 more steps
// for a lasting return to rest.
TEST_F(BicycleKick, FlipsWithTheLegOverTheHeadThenComesBackToRest)
{
    ASSERT_EQ(enemy()._enType, game::EOpponentType::Bicycle);
    const float x = -40.0f;
    PlaceEnemy(first, {x, StandingY()});
    Steps(20);
    ASSERT_TRUE(ground->isEnemyGrounded);
    // The ball above the head for a few steps, then far away.
    int step = 0;
    early->onStep = [&]
    {
        // For three physics steps the ball follows the body, 1 m ahead and 6 m up, which sets off
        // the kick. Then it goes out of reach, so that the kick can end.
        if (step++ < 3)
        {
            Place(ballBody(), {first.body->Position().x + 1.0f, first.body->Position().y + 6.0f});
        }
        else
        {
            Place(ballBody(), BallOnGround(MidX() + 40.0f));
        }
        PlaceHuman(12.0f);
    };
    float highestRise = 0.0f;
    float mostTurned = 0.0f;
    bool heldOverHead = false;
    bool mirrored = false;
    int kickSteps = 0;
    // The first five steps run whether or not the kick has begun, otherwise the loop could stop
    // before it starts. After that it runs until kOvH drops, with 200 steps as the limit.
    for (int i = 0; i < 200 && (i < 5 || enemy().kOvH); ++i)
    {
        Steps(1);
        if (enemy().kOvH)
        {
            ++kickSteps;
            EXPECT_FALSE(first.head->GetComponent<engine::EdgeCollider2D>()->Enabled());
        }
        highestRise = std::max(highestRise, first.body->Velocity().y);
        // Clockwise rotation is negative, so the smallest value is the furthest forward flip.
        mostTurned = std::min(mostTurned, first.body->Rotation());
        mirrored = mirrored || first.face->transform().LocalScale().x < 0.0f;
        // The leg's angle is compared only in the holding part of the kick, and the first two
        // steps are left out. One step within 10 degrees of the hold angle is enough.
        if (enemy().kOvH && enemy().timH < enemy().Tuning().timOvH && i > 1)
        {
            heldOverHead =
                heldOverHead || std::fabs(first.legJoint->JointAngle() - game::Enemy::k_bicycleHold) < 10.0f;
        }
    }
    EXPECT_GT(kickSteps, 5);
    EXPECT_FALSE(enemy().kOvH) << "the kick must end once the ball is out of reach";
    // The bicycle jump uses a share of the default force. The factor 0.8 leaves room for speed
    // lost before the reading, which comes after the step: with a share of 0.5 and a force of 20,
    // the rise must exceed 8.
    EXPECT_GT(highestRise, 0.8f * enemy().Tuning().bicycleJumpShare * enemy().jumpForceDef) << "no take-off";
    EXPECT_LT(mostTurned, -10.0f) << "the head must flip forwards (clockwise, towards the human's goal)";
    EXPECT_TRUE(heldOverHead) << "the leg must read as held over the head";
    EXPECT_TRUE(mirrored);

    // Back at rest: upright, rotation held, picture facing right, the leg within its rest range in
    // every step (no swing through the over-head limits on the way back).
    for (int i = 0; i < 30; ++i)
    {
        Steps(1);
        // Compared exactly, because the rotation must be set back to zero and then held, not
        // merely settle near it.
        EXPECT_EQ(first.body->Rotation(), 0.0f);
        const float angle = first.legJoint->JointAngle();
        // Five degrees of play at either end, so from about -95 to 5.
        EXPECT_GE(angle, game::Enemy::k_legOut - 5.0f) << "step " << i << " after the kick";
        EXPECT_LE(angle, 5.0f) << "step " << i << " after the kick";
    }
    EXPECT_TRUE(engine::HasFlag(first.body->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation));
    EXPECT_GT(first.face->transform().LocalScale().x, 0.0f);
    EXPECT_TRUE(first.head->GetComponent<engine::EdgeCollider2D>()->Enabled());
    // A changed force left behind by the kick would alter the opponent's later ordinary jumps.
    EXPECT_EQ(enemy().jumpForce, enemy().jumpForceDef);
}

} // namespace
