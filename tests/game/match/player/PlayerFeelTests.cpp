#include "PlayerLevel.h"
#include "engine/input/Keys.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

// How the human's head plays, measured on the real head, leg, boot and ball of the level.
namespace
{

using engine::Key;
using player_test::PlayerLevel;

class Feel : public PlayerLevel
{
protected:
    void SetUp() override
    {
        OpenAndKickOff();
        // The first opponent out of the way.
        BenchOpponent();
        Seconds(0.2);
    }

    float HeadRadius() const { return tuning().bodies.headRadius; }
    float BallRadius() const { return tuning().bodies.ballRadius; }
    float StandingY() const { return GroundTop() + HeadRadius(); }
    void StandAt(float x)
    {
        playerBody().SetPosition({x, StandingY()});
        playerBody().SetVelocity({});
        player.legBody->SetVelocity({});
    }
    /// How far above the ball's top the head and the boot pass (m), of those now over the ball;
    /// none over it gives a large number.
    float ClearanceOverTheBall()
    {
        const engine::Bounds2D ball = ball_Bounds();
        float clearance = 1e9f;
        for (const engine::Collider2D* part : {static_cast<engine::Collider2D*>(player.headCircle),
                                               static_cast<engine::Collider2D*>(player.bootCollider)})
        {
            const engine::Bounds2D b = part->Bounds();
            if (b.max.x > ball.min.x && b.min.x < ball.max.x)
            {
                clearance = std::min(clearance, b.min.y - ball.max.y);
            }
        }
        return clearance;
    }
    engine::Bounds2D ball_Bounds() { return ball.ballScript->_col->Bounds(); }
};

TEST_F(Feel, AJumpClearsABallRestingOnTheGround)
{
    const float ballX = 0.0f;
    StandAt(ballX + 16.0f);
    PlaceBall({ballX, GroundTop() + BallRadius()});
    Seconds(0.3);
    ASSERT_TRUE(ground->isBallGrounded);

    // Run at the ball and jump 8 m before it, holding the drive.
    Press(Key::A);
    ASSERT_TRUE(RunUntil([this, ballX] { return playerBody().Position().x < ballX + 8.0f; }, 2.0));
    Press(Key::W);
    Frames(3);
    Release(Key::W);
    float clearance = 1e9f;
    const float past = HeadRadius() + BallRadius() + tuning().bodies.legLength;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            clearance = std::min(clearance, ClearanceOverTheBall());
            return playerBody().Position().x < ballX - past;
        },
        2.0));
    ASSERT_LT(clearance, 1e8f) << "the head passed over the ball";
    RecordProperty("clearance_cm", static_cast<int>(clearance * 100.0f));
    Release(Key::A);
    EXPECT_GT(clearance, 0.5f) << "the head, leg and boot pass over the ball";
    EXPECT_LT(ballBody().Velocity().Length(), 0.1f) << "the ball was not touched";
    EXPECT_NEAR(ballBody().Position().x, ballX, 0.01f);
}

TEST_F(Feel, AKickFromTheCentreLineReachesTheGoal)
{
    // The ball on the centre line, 0.3 m in front of the boot's toe.
    const float centre = tuning().markers.midTr.x;
    StandAt(0.0f);
    Seconds(0.2);
    const float toe = player.bootCollider->Bounds().min.x - playerBody().Position().x;
    PlaceBall({centre, GroundTop() + BallRadius()});
    StandAt(centre + BallRadius() + 0.3f - toe);
    Seconds(0.5);
    ASSERT_NEAR(ballBody().Position().x, centre, 0.01f);

    const float kickedAt = world().time().TimeSinceLevelLoad();
    Press(Key::K);
    Seconds(0.3);
    Release(Key::K);
    const float goalLine = tuning().markers.enGatesTrigg.x;
    float flightTop = -1e9f;
    const bool scored = RunUntil(
        [&]
        {
            flightTop = std::max(flightTop, ballBody().Position().y);
            return pm->GoalEventCount() > 0;
        },
        6.0);
    EXPECT_TRUE(scored) << "the ball crossed the goal line " << goalLine
                        << " under the crossbar; it stopped at x " << ballBody().Position().x;
    EXPECT_GT(flightTop, GroundTop() + 2.0f * BallRadius() + 1.0f) << "a kick, not a roll";
    RecordProperty("flight_top_above_ground_cm", static_cast<int>((flightTop - GroundTop()) * 100.0f));
    RecordProperty("time_to_goal_ms",
                   static_cast<int>((world().time().TimeSinceLevelLoad() - kickedAt) * 1000.0f));
}

// The over-head kick is measured on the real level only: tests/scenes/LevelSceneFeelTests.cpp.

} // namespace
