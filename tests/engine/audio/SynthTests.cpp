/*
 * Checks the sounds the engine generates in code: their names, loudness, edges, loop joins,
 * repeatability and length. The fixture's tests share one library that is built before the first
 * of them and only read afterwards, so their order does not matter. The plain SynthTest cases
 * build their own Synth, because they vary the sample rate, call it twice or expect it to throw.
 * The length-only library is compared with the real clips frame by frame.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace
{
class SynthLibraryTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so the clips are synthesised a single time and not again for
    // every test.
    static void SetUpTestSuite() { s_library = std::make_unique<ClipLibrary>(Synth().BuildLibrary()); }
    static void TearDownTestSuite() { s_library.reset(); }
    // Throws on an unknown name instead of dereferencing null, which gtest reports as a failure of
    // the running test. The reference depends on s_library, so it must not be kept past
    // TearDownTestSuite.
    static const AudioClip& Clip(const std::string& name)
    {
        auto clip = s_library->Find(name);
        if (!clip)
        {
            throw std::runtime_error("no clip " + name);
        }
        return *clip;
    }
    static std::unique_ptr<ClipLibrary> s_library;
};
std::unique_ptr<ClipLibrary> SynthLibraryTest::s_library;

// The names the game's sources ask for.
const std::vector<std::string> k_gameClips{
    "whistle_short", "whistle_long", "kick",        "touch",         "crowd_1",   "crowd_2",
    "crowd_3",       "tick",         "bonus_taken", "bonus_blocked", "lightning", "slowmo_in",
    "slowmo_out",    "money",        "click",       "goal_cheer",    "menu_music"};
// These repeat end to end, so they are left out of the near-silence test and get the join test
// instead. A new looping clip belongs in both lists.
const std::vector<std::string> k_loops{"crowd_1", "crowd_2", "crowd_3", "menu_music"};

/// Largest step between neighbouring samples.
float LargestStep(const std::vector<float>& s)
{
    // Stays 0 for fewer than two samples. For 0, 0.3, 0.1 the steps are 0.3 and 0.2, so the result
    // is 0.3.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    }
    return largest;
}
} // namespace

TEST_F(SynthLibraryTest, EveryClipTheGameNamesIsAudibleAndDoesNotClip)
{
    // Together with the look-ups below, the equal size shows that the library holds these 17 clips
    // and no others.
    EXPECT_EQ(s_library->Size(), k_gameClips.size());
    for (const auto& name : k_gameClips)
    {
        SCOPED_TRACE(name);
        auto clip = s_library->Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), Synth::k_defaultSampleRate);
        EXPECT_GT(clip->Length(), 0.02);
        EXPECT_LT(clip->Length(), 10.0);
        // RMS catches a clip that is almost all silence with one loud spike, which the peak check
        // alone would let through.
        EXPECT_GT(clip->Rms(), 0.01f);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_GT(clip->Peak(), 0.2f);
        const auto& s = clip->Samples();
        // Looks at every sample because a running maximum can pass over a NaN, for which
        // comparisons are false.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    }
}

TEST_F(SynthLibraryTest, OneShotsStartAndEndNearSilence)
{
    for (const auto& name : k_gameClips)
    {
        if (std::find(k_loops.begin(), k_loops.end(), name) != k_loops.end())
        {
            continue;
        }
        SCOPED_TRACE(name);
        const auto& s = Clip(name).Samples();
        // A one-shot begins from and falls back to silence, so a large first or last sample would
        // be heard as a click. The limit is 2% of full scale.
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
    }
}

TEST_F(SynthLibraryTest, LoopsJoinWithoutAClick)
{
    for (const auto& name : k_loops)
    {
        SCOPED_TRACE(name);
        const auto& s = Clip(name).Samples();
        // When the clip repeats, its last sample is followed by its first, so this is the step
        // heard at the join.
        const float joint = std::abs(s.front() - s.back());
        EXPECT_LT(joint, 0.05f);
        EXPECT_LE(joint, LargestStep(s)) << "the join is no bigger a step than the clip takes inside";
    }
}

TEST_F(SynthLibraryTest, CrowdIsQuieterThanTheWhistles)
{
    for (const char* crowd : {"crowd_1", "crowd_2", "crowd_3"})
    {
        for (const char* whistle : {"whistle_short", "whistle_long"})
        {
            SCOPED_TRACE(std::string(crowd) + " vs " + whistle);
            // Even doubled, the crowd's RMS has to stay below the whistle's, a gap of more than 6
            // dB.
            EXPECT_LT(Clip(crowd).Rms() * 2.0f, Clip(whistle).Rms());
            EXPECT_LT(Clip(crowd).Peak(), Clip(whistle).Peak());
        }
    }
}

TEST(SynthTest, SameSoundEveryRun)
{
    Synth synth;
    for (const char* name : {"crowd_2", "lightning", "money"})
    {
        SCOPED_TRACE(name);
        // Both clips come from the same Synth, so random state carried over from the first call
        // would make the second differ. The samples must match exactly.
        EXPECT_EQ(synth.Make(name).Samples(), synth.Make(name).Samples());
    }
}

TEST(SynthTest, FollowsTheSampleRate)
{
    const AudioClip low = Synth(22050).WhistleShort();
    const AudioClip high = Synth(48000).WhistleShort();
    EXPECT_EQ(low.SampleRate(), 22050);
    // Compares seconds because the frame counts differ with the rate. One frame at 22050 Hz is
    // about 0.045 ms, so rounding to whole frames fits well inside the 1 ms tolerance.
    EXPECT_NEAR(low.Length(), high.Length(), 1e-3);
}

TEST(SynthTest, RejectsUnknownNamesAndBadRates)
{
    EXPECT_THROW(Synth().Make("vuvuzela"), std::invalid_argument);
    EXPECT_THROW(Synth(100), std::invalid_argument);
    EXPECT_THROW(Synth().Crowd(4), std::invalid_argument);
}

TEST(SynthTest, LengthOnlyClipsLastExactlyAsLongAsTheSynthesisedOnes)
{
    // A silent output plays the length-only library; its timing must be the real clips' timing.
    for (int rate : {44100, 22050, 8000})
    {
        const Synth synth(rate);
        const ClipLibrary lengths = synth.BuildLengthOnlyLibrary();
        ASSERT_EQ(lengths.Size(), Synth::ClipNames().size());
        for (const std::string& name : Synth::ClipNames())
        {
            const auto clip = lengths.Find(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_TRUE(clip->LengthOnly());
            EXPECT_TRUE(clip->Samples().empty());
            // Compared in frames, not seconds, so that a difference of a single frame fails.
            EXPECT_EQ(clip->FrameCount(), synth.Make(name).FrameCount()) << name << " at " << rate << " Hz";
        }
    }
    EXPECT_THROW(Synth().FrameCountOf("no_such_clip"), std::invalid_argument);
}
