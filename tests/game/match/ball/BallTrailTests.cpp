/*
 * Checks the points and colours of the trail behind a ball in steady flight. The tests steer it
 * through `startGame`, `restart` and `restartTimer` on the human's controller, and see it frozen,
 * advancing or hidden. The ball's own `tailPoints` and the line renderer's points agree while it
 * advances, except for point 0. The trail changes on fixed steps, not on frames, so the two must
 * not be counted as one.
 */
#include "BallFixture.h"
#include "engine/render/LineRenderer.h"

using ball_test::BallFixture;
using game::BallScript;

namespace
{

/// The ball flying right at 10 m/s from (0, 30), well clear of everything.
class BallTrailTest : public BallFixture
{
protected:
    static constexpr float k_vx = 10.0f;
    void OpenFlying()
    {
        Open(k_start);
        body().SetVelocity({k_vx, 0.0f});
        line = m_ball.trail;
    }
    static constexpr engine::Vec2 k_start{0.0f, 30.0f};
    engine::LineRenderer* line = nullptr;
};

TEST_F(BallTrailTest, StartsAtTheBallAndStaysFrozenUntilTheMatchRuns)
{
    OpenFlying();
    ASSERT_EQ(line->points.size(), static_cast<std::size_t>(BallScript::k_tailLength));
    EXPECT_EQ(line->startColor, tuning.ballScript.stCol);
    EXPECT_EQ(line->endColor, tuning.ballScript.endCol);
    Frames(60);
    // Without this, a ball that stood still would pass the frozen checks below.
    ASSERT_GT(BallPosition().x, 4.0f) << "the ball moved";
    for (int k = 0; k < BallScript::k_tailLength; ++k)
    {
        EXPECT_EQ(ball().tailPoints[k].x, k_start.x) << k;
        EXPECT_EQ(line->points[k].x, k_start.x) << k;
    }
}

TEST_F(BallTrailTest, AdvancesEveryTailPeriodStepsNewestFirstWithLinePointZeroKept)
{
    OpenFlying();
    m_player->startGame = true;
    Frames(120);
    const int period = tuning.ballScript.tailPeriod;
    ASSERT_EQ(period, 2);
    // Distance flown between two updates of the trail: with a step of 0.01 s, 10 x 2 x 0.01 = 0.2
    // m.
    const float spacing = k_vx * static_cast<float>(period) * world().time().FixedDeltaTime();
    // The newest point may be almost one period old, hence a whole spacing as tolerance.
    EXPECT_NEAR(ball().tailPoints[0].x, BallPosition().x, spacing + 1e-3f) << "newest at the ball";
    for (int k = 1; k < BallScript::k_tailLength; ++k)
    {
        EXPECT_NEAR(ball().tailPoints[k - 1].x - ball().tailPoints[k].x, spacing, 1e-3f) << k;
        EXPECT_EQ(line->points[k].x, ball().tailPoints[k].x) << k;
        EXPECT_EQ(line->points[k].y, ball().tailPoints[k].y) << k;
    }
    EXPECT_EQ(line->points[0].x, k_start.x) << "line point 0 keeps its place from creation";
    EXPECT_EQ(line->points[0].y, k_start.y);
}

TEST_F(BallTrailTest, HiddenInTheLateRestartAndShownOnTheFirstStepAfterIt)
{
    OpenFlying();
    m_player->startGame = true;
    m_player->restart = true;
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};

    // The controller is inactive, so the timer stays where it is put: 0.01 s before the moment of
    // hiding here, 0.01 s after it below.
    m_player->restartTimer = tuning.playerMovement.restartDelay2 - tuning.ballScript.tailHideLead - 0.01f;
    Frames(3);
    EXPECT_EQ(line->startColor, tuning.ballScript.stCol) << "still shown early in the restart";

    m_player->restartTimer = tuning.playerMovement.restartDelay2 - tuning.ballScript.tailHideLead + 0.01f;
    Frames(3);
    EXPECT_EQ(line->startColor, clear);
    EXPECT_EQ(line->endColor, clear);

    m_player->restart = false;
    m_player->restartTimer = 0.0f;
    const std::uint64_t steps = world().time().FixedStepCount();
    // A frame can pass without a fixed step, so the loop waits for the step count to move and
    // checks before each frame that the trail is still hidden.
    while (world().time().FixedStepCount() == steps)
    {
        EXPECT_EQ(line->startColor, clear) << "no step yet";
        Frames(1);
    }
    EXPECT_EQ(line->startColor, tuning.ballScript.stCol);
    EXPECT_EQ(line->endColor, tuning.ballScript.endCol);
}

} // namespace
