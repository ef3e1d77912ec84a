#include "LevelScene.h"
#include "engine/input/Keys.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/level/Markers.h"

#include <algorithm>
#include <cmath>
#include <string>

// How the match feels, measured on the real level: its pitch, goals, heads and ball.
namespace
{

using engine::Key;
using level_test::LevelScene;

class Feel : public LevelScene
{
protected:
    void SetUp() override
    {
        onMenu = [this]
        {
            store().SetInt(game::PrefKeys::k_bicycleKick, 1);
        };
        OpenAndKickOff();
        BenchOpponents();
        Seconds(0.2);
    }

    void StandAt(float x)
    {
        head().SetPosition({x, StandingY()});
        head().SetVelocity({});
    }
    engine::BoxCollider2D& Boot() { return *Object("PlayerBoot").GetComponent<engine::BoxCollider2D>(); }
    engine::Bounds2D BallBounds() { return hub->ballScr->_col->Bounds(); }
    /// How far above the ball's top the head and the boot pass (m), of those now over the ball.
    float ClearanceOverTheBall()
    {
        const engine::Bounds2D b = BallBounds();
        float clearance = 1e9f;
        for (const engine::Collider2D* part : {static_cast<const engine::Collider2D*>(pm->plHead),
                                               static_cast<const engine::Collider2D*>(&Boot())})
        {
            const engine::Bounds2D p = part->Bounds();
            if (p.max.x > b.min.x && p.min.x < b.max.x)
            {
                clearance = std::min(clearance, p.min.y - b.max.y);
            }
        }
        return clearance;
    }
};

/// The feel with a head of about average skills (jump 102, speed 103) instead of the first one.
class AverageHeadFeel : public Feel
{
protected:
    static constexpr int k_averageHead = 5;
    void SetUp() override
    {
        onMenu = [this]
        {
            store().SetInt(game::PrefKeys::k_playerIndex, k_averageHead);
            store().SetInt(game::PrefKeys::k_playerLeague, game::Buffer::k_playerGroupMain);
        };
        OpenAndKickOff();
        BenchOpponents();
        Seconds(0.2);
        ASSERT_EQ(setup().plInd, k_averageHead);
    }
};

TEST_F(AverageHeadFeel, AJumpClearsABallRestingOnTheGround)
{
    const float ballX = 0.0f;
    StandAt(ballX + 16.0f);
    PlaceBall({ballX, GroundTop() + BallRadius()});
    Seconds(0.3);
    ASSERT_TRUE(hub->grTr->isBallGrounded);

    // Run at the ball and take off so that the top of the jump comes over it.
    const float g = 9.81f * tuning().bodies.headGravityScale;
    const float takeOff = pm->maxSpeed * pm->jumpForce / g;
    Press(Key::A);
    ASSERT_TRUE(RunUntil([&] { return head().Position().x < ballX + takeOff; }, 2.0));
    Press(Key::W);
    Frames(3);
    Release(Key::W);
    float clearance = 1e9f;
    const float past = HeadRadius() + BallRadius() + tuning().bodies.legLength;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            clearance = std::min(clearance, ClearanceOverTheBall());
            return head().Position().x < ballX - past;
        },
        2.0));
    Release(Key::A);
    ASSERT_LT(clearance, 1e8f) << "the head passed over the ball";
    RecordProperty("clearance_cm", static_cast<int>(clearance * 100.0f));
    EXPECT_GT(clearance, 0.5f) << "the head, leg and boot pass over the ball";
    EXPECT_LT(ball().Velocity().Length(), 0.1f) << "the ball was not touched";
    EXPECT_NEAR(ball().Position().x, ballX, 0.01f);
}

TEST_F(Feel, AKickFromTheCentreLineReachesTheGoal)
{
    // The ball on the centre line; the human runs at it and kicks as it comes within reach, as a
    // player shoots.
    const float centre = hub->marks->midTr->Position().x;
    PlaceBall({centre, GroundTop() + BallRadius()});
    StandAt(centre + 14.0f);
    Seconds(0.5);
    ASSERT_NEAR(ball().Position().x, centre, 0.01f);
    Press(Key::A);
    ASSERT_TRUE(RunUntil([&] { return Boot().Bounds().min.x < centre + BallRadius() + 0.3f; }, 2.0));
    Press(Key::K);
    Seconds(0.3);
    Release(Key::K);
    Release(Key::A);
    float flightTop = -1e9f;
    const bool scored = RunUntil(
        [&]
        {
            flightTop = std::max(flightTop, ball().Position().y);
            return pm->GoalEventCount() > 0;
        },
        6.0);
    EXPECT_TRUE(scored) << "the ball stopped at x " << ball().Position().x;
    EXPECT_EQ(score().score, 1);
    EXPECT_GT(flightTop, GroundTop() + 2.0f * BallRadius() + 1.0f) << "a kick, not a roll";
    EXPECT_LT(flightTop, tuning().pitch.groundTopY + tuning().pitch.crossbarHeight) << "under the crossbar";
    RecordProperty("flight_top_above_ground_cm", static_cast<int>((flightTop - GroundTop()) * 100.0f));
}

struct OverHeadCase
{
    const char* name;
    float dx;      ///< m: where the ball falls, right of the head's centre
    float pressAt; ///< m above the head's centre at which the button is pressed
};

class OverHeadKick : public Feel, public ::testing::WithParamInterface<OverHeadCase>
{
protected:
    struct Outcome
    {
        engine::Vec2 after;
        float highest = -1e9f;
    };
    /// Drops the ball from 16 m over the head, with or without the over-head kick pressed as it
    /// passes `pressAt`; where it is 1.5 s later and the highest it got, relative to the head.
    Outcome Drop(bool kick)
    {
        StandAt(0.0f);
        Seconds(0.3);
        PlaceBall({GetParam().dx, StandingY() + 16.0f});
        EXPECT_TRUE(RunUntil([this] { return ball().Position().y < StandingY() + GetParam().pressAt; }, 3.0));
        if (kick)
        {
            Press(Key::L);
        }
        Outcome outcome;
        for (double t = 0.0; t < 1.5; t += k_frame)
        {
            Frames(1);
            outcome.highest = std::max(outcome.highest, ball().Position().y - StandingY());
        }
        Release(Key::L);
        outcome.after = ball().Position() - engine::Vec2{0.0f, StandingY()};
        return outcome;
    }
};

TEST_P(OverHeadKick, LiftsADroppingBallTowardsTheGoal)
{
    const Outcome dropped = Drop(false);
    Seconds(3.0);
    const Outcome kicked = Drop(true);
    // Left, towards the goal, well beyond where it goes off the head by itself, and up.
    EXPECT_LT(kicked.after.x, dropped.after.x - 10.0f) << "alone it went to " << dropped.after.x;
    EXPECT_LT(kicked.after.x, -5.0f);
    EXPECT_GT(kicked.highest, GetParam().pressAt + 2.0f);
    RecordProperty("alone_x_cm", static_cast<int>(dropped.after.x * 100.0f));
    RecordProperty("kicked_x_cm", static_cast<int>(kicked.after.x * 100.0f));
    RecordProperty("kicked_highest_cm", static_cast<int>(kicked.highest * 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Feel, OverHeadKick,
                         ::testing::Values(OverHeadCase{"overTheHeadEarly", 0.0f, 11.0f},
                                           OverHeadCase{"overTheHeadLate", 0.0f, 7.0f},
                                           OverHeadCase{"behindTheHead", 1.0f, 9.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Feel, ASpinningBallCurvesVisibly)
{
    // The same shot three times: with top spin, without spin and with back spin (degrees per
    // second, counter-clockwise positive; the ball flies to the right).
    StandAt(40.0f);
    const float spins[] = {-900.0f, 0.0f, 900.0f};
    float heights[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        PlaceBall({-70.0f, GroundTop() + 6.0f}, {22.0f, 14.0f});
        ball().SetAngularVelocity(spins[i]);
        Seconds(1.2);
        heights[i] = ball().Position().y;
    }
    RecordProperty("topspin_cm", static_cast<int>((heights[0] - heights[1]) * 100.0f));
    RecordProperty("backspin_cm", static_cast<int>((heights[2] - heights[1]) * 100.0f));
    EXPECT_LT(heights[0], heights[1] - 1.0f) << "top spin dips";
    EXPECT_GT(heights[2], heights[1] + 1.0f) << "back spin floats";
}

} // namespace
