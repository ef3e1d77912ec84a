#include "LevelScene.h"

#include <algorithm>

// A head that runs into the ball may be pushed up by it, but not launched: the drive sets the
// running speed anew every step, and a ball held in place (against the other head, as when two
// players fight for it) turned that speed into lift step after step, so the head climbed and flew
// several times its jump height.
namespace
{

using level_test::LevelScene;

class HeadRise : public LevelScene
{
protected:
    static void Pin(engine::Rigidbody2D& body, engine::Vec2 at)
    {
        body.SetPosition(at);
        body.SetVelocity({});
        body.SetAngularVelocity(0.0f);
    }
    /// m the head's lowest point rises in its own jump from the ground.
    float JumpHeight() const
    {
        const float g = 9.81f * pm->_rb->GravityScale();
        return pm->jumpForceDef * pm->jumpForceDef / (2.0f * g);
    }
    float LowestPoint() { return head().Position().y - HeadRadius() - GroundTop(); }
};

TEST_F(HeadRise, RunningIntoABallHeldAgainstTheOtherHeadLiftsNoHigherThanTwiceTheJump)
{
    OpenAndKickOff();
    const float r = HeadRadius();
    const float ballR = BallRadius();
    const float x = tuning().pitch.centreX;
    // The opponent's head and the ball held still on the ground, the human running left at them.
    const float ballX = x + r + ballR;
    Pin(head(), {ballX + ballR + r + 1.0f, StandingY()});
    pm->MoveLeft();
    float highest = 0.0f;
    float closest = 1.0e9f;
    for (int frame = 0; frame < 360; ++frame)
    {
        Pin(enemy(), {x, StandingY()});
        Pin(ball(), {ballX, GroundTop() + ballR});
        Frames(1);
        highest = std::max(highest, LowestPoint());
        closest = std::min(closest, (head().Position() - ball().Position()).Length());
    }
    EXPECT_LT(closest, r + ballR + 0.2f) << "the head never met the ball";
    // Before the mend it flew to 12.4 m with a 4.2 m jump.
    EXPECT_LE(highest, 2.0f * JumpHeight()) << "jump height " << JumpHeight() << " m";
    // Standing on what it pushed is allowed: the held ball under the held head is 2 head radii tall.
    EXPECT_LE(highest, 2.0f * r + 1.5f);
}

TEST_F(HeadRise, AJumpFromTheGroundStillReachesItsFullHeight)
{
    OpenAndKickOff();
    BenchOpponents();
    const float x = tuning().pitch.centreX;
    Pin(head(), {x, StandingY()});
    PlaceBall({x - 40.0f, GroundTop() + BallRadius()});
    Frames(30);
    pm->Jump();
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        highest = std::max(highest, LowestPoint());
    }
    EXPECT_GT(highest, 0.95f * JumpHeight());
    EXPECT_LE(highest, JumpHeight() + 0.1f);
}

} // namespace
