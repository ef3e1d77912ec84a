/*
 * Feeds the ball's touch script chosen velocities and checks when it reports a touch. The script
 * compares a frame's velocity with that of the counted frame before, so every sequence opens with
 * a frame that only records. BallTouchTest stops time and sets `startGame`, without which no frame
 * counts; its Frame sets a velocity, runs one frame and returns the flag. The last test leaves
 * time running and gets its touch from a real bounce.
 */
#include "BallFixture.h"
#include "game/match/ball/BallTouchScript.h"

#include <ostream>
#include <vector>

using ball_test::BallFixture;
using game::BallTouchScript;

namespace
{

/// The ball low on the pitch with the match running and time stopped, so that each frame sees
/// exactly the velocity the test sets.
class BallTouchTest : public BallFixture
{
protected:
    void OpenRunning(float y = -10.0f)
    {
        Open({0.0f, y});
        m_player->startGame = true;
        world().time().SetTimeScale(0.0f);
        touch = m_ball.touch;
        ASSERT_EQ(m_hub->ballTScr, touch);
        // The case table is built around 4 m/s, so a changed tuning value is named here and not
        // only seen as puzzling case failures.
        ASSERT_FLOAT_EQ(touch->minVelDiff, 4.0f);
    }
    bool Frame(engine::Vec2 velocity)
    {
        body().SetVelocity(velocity);
        Frames(1);
        return touch->isCollision;
    }
    BallTouchScript* touch = nullptr;
};

struct Step
{
    engine::Vec2 velocity;
    bool touched;
};

struct TouchCase
{
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const TouchCase& c, std::ostream* os)
{
    *os << c.name;
}

class BallTouchSequence : public BallTouchTest, public ::testing::WithParamInterface<TouchCase>
{
};

// All steps of a case run in one scene, so the flag carries over. In SmallFlipKeepsASetFlag, vx
// going from 10 to -10 changes by 20 and sets it; vy then going from 1 to -1 changes by only 2,
// below 4, and leaves it set.
TEST_P(BallTouchSequence, FlagFollowsSignChangesLargerThanMinVelDiff)
{
    OpenRunning();
    const TouchCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        EXPECT_EQ(Frame(c.steps[i].velocity), c.steps[i].touched) << "frame " << i;
    }
}

// minVelDiff is 4 m/s in the shipped content.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallTouchSequence,
    ::testing::Values(
        TouchCase{"FirstCountedFrameOnlyRecords", {{{10.0f, 0.0f}, false}}},
        TouchCase{"FlipOfVxAboveThresholdIsATouch", {{{10.0f, 0.0f}, false}, {{-10.0f, 0.0f}, true}}},
        TouchCase{"FlipOfVyAboveThresholdIsATouch", {{{3.0f, -8.0f}, false}, {{3.0f, 6.0f}, true}}},
        TouchCase{"SameSignsClearTheFlag",
                  {{{10.0f, 0.0f}, false}, {{-10.0f, 0.0f}, true}, {{-9.0f, 0.0f}, false}}},
        TouchCase{"SmallFlipKeepsASetFlag",
                  {{{10.0f, 1.0f}, false}, {{-10.0f, 1.0f}, true}, {{-10.0f, -1.0f}, true}}},
        TouchCase{"SmallFlipKeepsAClearFlag", {{{10.0f, 1.0f}, false}, {{10.0f, -1.0f}, false}}},
        TouchCase{"ChangeOfExactlyMinVelDiffIsNoTouch", {{{2.0f, 0.0f}, false}, {{-2.0f, 0.0f}, false}}},
        TouchCase{"LargeChangeWithoutFlipIsNoTouch", {{{5.0f, 5.0f}, false}, {{30.0f, 30.0f}, false}}},
        TouchCase{"ZeroCountsAsPositive",
                  {{{0.0f, 5.0f}, false}, {{9.0f, 5.0f}, false}, {{-0.5f, 5.0f}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTouchTest, VelMagnitudeIsTheSizeOfThisFramesChange)
{
    OpenRunning();
    Frame({6.0f, 0.0f});
    Frame({-6.0f, 5.0f});
    // The change is (-6 - 6, 5 - 0) = (-12, 5), whose length is the root of 144 + 25, 13.
    EXPECT_NEAR(touch->velMagnitude, 13.0f, 1e-4f);
    EXPECT_EQ(touch->frameCount, 2);
}

TEST_F(BallTouchTest, CountsOnlyOnceTheBallHasBeenLowAndStaysOn)
{
    OpenRunning(0.0f);
    Frame({10.0f, 0.0f});
    EXPECT_FALSE(Frame({-10.0f, 0.0f})) << "the ball has not yet come down from the kick-off";
    // Frames before the ball has been low are not even recorded, so the next counted frame starts
    // afresh.
    EXPECT_EQ(touch->frameCount, 0);

    body().SetPosition({0.0f, BallTouchScript::k_startY - 0.5f});
    Frame({10.0f, 0.0f});
    body().SetPosition({0.0f, 5.0f});
    EXPECT_TRUE(Frame({-10.0f, 0.0f})) << "once low, touches count wherever the ball is";
    EXPECT_TRUE(touch->isStart);
}

TEST_F(BallTouchTest, NothingCountsWhileTheMatchIsNotRunning)
{
    OpenRunning();
    m_player->startGame = false;
    Frame({10.0f, 0.0f});
    EXPECT_FALSE(Frame({-10.0f, 0.0f}));
    EXPECT_EQ(touch->frameCount, 0);
}

TEST_F(BallTouchTest, BallBouncingOffTheGroundIsTouchedOnce)
{
    Open({0.0f, -10.0f},
         [](engine::Scene& scene) {
             // The top is at -15.8 + 1 = -14.8, 4.8 m below the ball's centre; at 12 m/s that
             // takes 0.4 s at most, inside the 60 frames.
             StaticBox(scene, "Ground", {0.0f, -15.8f}, {100.0f, 2.0f});
         });
    m_player->startGame = true;
    body().SetVelocity({2.0f, -12.0f});
    int touchedFrames = 0;
    bool was = false;
    int touches = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        Frames(1);
        const bool now = m_ball.touch->isCollision;
        touchedFrames += now ? 1 : 0;
        // Counts only changes from clear to set, while `touchedFrames` counts every frame with the
        // flag set. Both being 1 means one touch lasting one frame.
        touches += now && !was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ(touches, 1) << "one bounce within half a second";
    EXPECT_EQ(touchedFrames, 1) << "the next frame without a flip clears it";
    EXPECT_GT(m_ball.touch->velMagnitude, 0.0f);
}

} // namespace
