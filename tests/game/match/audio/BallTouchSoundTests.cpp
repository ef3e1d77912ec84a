// The ball-touch sound: its volume follows the touch, and a guard window keeps a touch's echoes silent.

#include "AudioFixture.h"

namespace
{

using audio_test::AudioFixture;

constexpr const char* k_touch = "touch";

// One row of the volume table. The asked and played volumes differ only where the rule asks for
// more than 1, as with 1.2 asked and 1.0 played.
struct VolumeCase
{
    std::string name;
    float velMagnitude;
    float asked; ///< the rule's volume
    float plays; ///< what the source plays at (at most 1)
};

class TouchVolume : public AudioFixture, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(TouchVolume, FollowsTheVelocityChange)
{
    const VolumeCase& c = GetParam();
    Open();
    audio->isSoundOn = true;

    Frame(true, c.velMagnitude);

    // Both ends are checked: the volume the rule left in the script, and the volume the source was
    // really played at.
    EXPECT_NEAR(audio->touchVolume, c.asked, 1e-5f);
    const engine::AudioPlayRecord* play = LastPlay(k_touch);
    // The lines below dereference the record, so a missing play has to stop the test here.
    ASSERT_NE(play, nullptr);
    EXPECT_NEAR(play->volume, c.plays, 1e-5f);
    EXPECT_EQ(play->object, "ballTouchSource");
}

// Up to and including 20 the volume is 0.024 times the velocity change, so 10 gives 0.24 and 20
// gives 0.48. Anything above 20 jumps to a flat 1.2, which is why 20.5 and 60 expect the same.
// Twenty and AboveTwenty pin the two sides of that jump.
INSTANTIATE_TEST_SUITE_P(Table, TouchVolume,
                         ::testing::Values(VolumeCase{"Soft", 0.5f, 0.012f, 0.012f},
                                           VolumeCase{"Ten", 10.0f, 0.24f, 0.24f},
                                           VolumeCase{"Twenty", 20.0f, 0.48f, 0.48f},
                                           VolumeCase{"AboveTwenty", 20.5f, 1.2f, 1.0f},
                                           VolumeCase{"Hard", 60.0f, 1.2f, 1.0f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

struct WindowCase
{
    std::string name;
    float ballY;
    int secondTouchFrame; ///< frames after the first touch
    bool heard;
};

class TouchWindow : public AudioFixture, public ::testing::WithParamInterface<WindowCase>
{
};

// The window lasts 10 frames below the crossbar marker (y -1) and 5 above it: a second touch within it
// is silent, the first one after it is heard.
TEST_P(TouchWindow, SilencesTouchesWithinTheGuard)
{
    const WindowCase& c = GetParam();
    Open();
    audio->isSoundOn = true;
    // The height must be set before the first touch, because it decides which of the two windows
    // applies.
    PutBallAt({-20.0f, c.ballY});

    Frame(true);
    // Runs one quiet frame fewer than secondTouchFrame, so the second touch lands exactly that
    // many frames after the first: for 10, nine quiet frames and then the touch.
    for (int frame = 1; frame < c.secondTouchFrame; ++frame)
    {
        Frame(false);
    }
    Frame(true);

    // The first touch is always counted, so 1 means the second was silenced.
    EXPECT_EQ(Plays(k_touch), c.heard ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TouchWindow,
                         ::testing::Values(WindowCase{"BelowBarWithinWindow", -10.0f, 2, false},
                                           WindowCase{"BelowBarLastGuardedFrame", -10.0f, 10, false},
                                           WindowCase{"BelowBarAfterWindow", -10.0f, 11, true},
                                           WindowCase{"AboveBarLastGuardedFrame", 5.0f, 5, false},
                                           WindowCase{"AboveBarAfterWindow", 5.0f, 6, true}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(AudioFixture, TouchHeldOverTwoFramesIsHeardInBoth)
{
    Open();
    audio->isSoundOn = true;

    Frame(true);
    Frame(true);
    Frame(true);

    // The guard only starts once the touch flag drops; a third flagged frame plays again too.
    EXPECT_EQ(Plays(k_touch), 3);
}

TEST_F(AudioFixture, WithSoundOffNoTouchIsHeardButTheGuardStillRuns)
{
    Open();
    audio->isSoundOn = false;

    Frame(true, 30.0f);
    EXPECT_EQ(Plays(k_touch), 0);
    // The timer has moved although nothing was played: the guard does not depend on the switch.
    EXPECT_EQ(audio->touchTimer, 1);
    EXPECT_NEAR(audio->touchVolume, 1.2f, 1e-6f) << "the volume is still set";
    Frame(false);
    Frame(false);

    audio->isSoundOn = true;
    Frame(true);
    EXPECT_EQ(Plays(k_touch), 0) << "still within the guard of the silent touch";
    // Ten quiet frames put the last touch 11 frames after the silenced one, past the longer window
    // of 10 even when counted from there.
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(false);
    }
    Frame(true);
    EXPECT_EQ(Plays(k_touch), 1);
}

TEST_F(AudioFixture, InactiveBallNeitherPlaysNorRunsTheGuard)
{
    Open();
    audio->isSoundOn = true;
    Frame(true);
    Frame(false);
    const int timer = audio->touchTimer;
    // The guard must be seen running first, or an unchanged timer at the end would prove nothing.
    ASSERT_GT(timer, 1);

    ball.ball->SetActive(false);
    Frame(true);
    Frame(false);

    EXPECT_EQ(audio->touchTimer, timer);
    EXPECT_EQ(Plays(k_touch), 1);
}

TEST_F(AudioFixture, BallBouncingOnTheGroundIsHeardAtItsTouchesStrength)
{
    Open(1, true);
    audio->isSoundOn = true;

    // Stops at the first audible touch, so the velocity read below still belongs to the play being
    // checked; 120 frames is the limit for a bounce to come.
    for (int frame = 0; frame < 120 && Plays(k_touch) == 0; ++frame)
    {
        Frames(1);
    }

    const engine::AudioPlayRecord* play = LastPlay(k_touch);
    ASSERT_NE(play, nullptr) << "the bounce was not heard";
    const float v = ball.touch->velMagnitude;
    EXPECT_GT(v, tuning().ballTouchScript.minVelDiff);
    // The same rule as in the table, capped at full volume: a change of 15 would play at 0.36, one
    // of 30 at 1.0.
    EXPECT_NEAR(play->volume, std::min(1.0f, v > 20.0f ? 1.2f : v * 0.024f), 1e-4f);
}

} // namespace
