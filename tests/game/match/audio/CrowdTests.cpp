// The crowd: which loop plays for the stands, its swell towards the ceiling and its fades.

#include "AudioFixture.h"

namespace
{

using audio_test::AudioFixture;

// The stands number goes to Open; the other two are the index of the loop expected to play and the
// volume it may swell to.
struct StandsCase
{
    int stands;
    int crowd;
    float ceiling;
};

class CrowdOfTheStands : public AudioFixture, public ::testing::WithParamInterface<StandsCase>
{
};

TEST_P(CrowdOfTheStands, PlaysOneLoopFromTheStartVolume)
{
    const StandsCase& c = GetParam();
    Open(c.stands);

    EXPECT_EQ(audio->crowdIndex, c.crowd);
    EXPECT_FLOAT_EQ(audio->maxTribVolume, c.ceiling);
    // Every kind is checked, not just the chosen one, so a second crowd left enabled or playing
    // fails the test.
    for (int i = 0; i < game::LevelAudioScript::k_crowdKinds; ++i)
    {
        EXPECT_EQ(crowd(i).Enabled(), i == c.crowd) << "crowd " << i;
        EXPECT_EQ(crowd(i).IsPlaying(), i == c.crowd) << "crowd " << i;
    }
    EXPECT_TRUE(crowd(c.crowd).Loop());
    EXPECT_FLOAT_EQ(crowd(c.crowd).Volume(), tuning().levelAudio.crowdStartVolume);
}

// Stands 0 alone has the low ceiling of 0.1. Stands 1 to 5 go through the crowds as the remainder
// by 3, but 7 expects crowd 0 where a remainder would give 1, so unknown numbers must not simply
// wrap round.
INSTANTIATE_TEST_SUITE_P(Table, CrowdOfTheStands,
                         ::testing::Values(StandsCase{0, 0, 0.1f}, StandsCase{1, 1, 0.25f},
                                           StandsCase{2, 2, 0.25f}, StandsCase{3, 0, 0.25f},
                                           StandsCase{4, 1, 0.25f}, StandsCase{5, 2, 0.25f},
                                           // Unknown stands leave the first crowd on.
                                           StandsCase{7, 0, 0.25f}, StandsCase{-1, 0, 0.25f}));

TEST_F(AudioFixture, CrowdSwellsToItsCeilingAndStaysThere)
{
    Open(2);
    const float ceiling = audio->maxTribVolume;
    float previous = crowd(2).Volume();

    Frames(1);
    // One frame multiplies the volume by the swell factor once.
    EXPECT_NEAR(crowd(2).Volume(), previous * tuning().levelAudio.crowdSwell, 1e-7f);
    for (int frame = 0; frame < 3000; ++frame)
    {
        previous = crowd(2).Volume();
        Frames(1);
        ASSERT_GE(crowd(2).Volume(), previous);
    }

    // The last multiplication may carry the volume past the ceiling, but by no more than one swell
    // step, hence the upper bound below.
    EXPECT_GE(crowd(2).Volume(), ceiling);
    EXPECT_LE(crowd(2).Volume(), ceiling * tuning().levelAudio.crowdSwell);
}

TEST_F(AudioFixture, GoldenGoalFadesTheCrowdTowardsSilence)
{
    Open(1);
    // Lets the crowd swell first, so the fade has a loud volume to start from.
    Frames(2000);
    clock->isGoldenGoal = true;
    clock->matchPeriods = 0;
    const float loud = crowd(1).Volume();

    Frames(1);
    EXPECT_NEAR(crowd(1).Volume(), loud * tuning().levelAudio.goldenGoalFade, 1e-7f);
    Frames(3000);

    EXPECT_LE(crowd(1).Volume(), tuning().levelAudio.goldenGoalFloor);
    // Fading stops at the first volume at or under the floor. The step before was still above it,
    // so the result stays above floor times fade.
    EXPECT_GT(crowd(1).Volume(), tuning().levelAudio.goldenGoalFloor * tuning().levelAudio.goldenGoalFade);
}

TEST_F(AudioFixture, AfterTheFinalWhistleTheCrowdFadesToItsFloorAndStays)
{
    Open(1);
    Frames(2000);
    // The clock ends the match: no period left and a result.
    clock->matchPeriods = 0;
    clock->resOfGame = game::TimeManager::k_resultVictory;

    Frames(600);
    // Taken halfway: the second 600 frames must leave it unchanged, which shows that the fade ends
    // instead of creeping on to zero.
    const float settled = crowd(1).Volume();
    Frames(600);

    EXPECT_LE(settled, tuning().levelAudio.resultFloor);
    EXPECT_GT(settled, tuning().levelAudio.resultFloor * tuning().levelAudio.resultFade);
    EXPECT_FLOAT_EQ(crowd(1).Volume(), settled);
}

TEST_F(AudioFixture, AResultWhileThePeriodsAreNotPlayedOutDoesNotFadeTheCrowd)
{
    // Only the end of the last period fades the crowd; this match's clock still has periods to play.
    Open(1);
    clock->resOfGame = game::TimeManager::k_resultDefeat;
    const float start = crowd(1).Volume();

    Frames(600);

    // Asking for half as much again shows the crowd still swelling; a volume merely held at its
    // start would fail.
    EXPECT_GT(crowd(1).Volume(), start * 1.5f);
}

} // namespace
