/*
 * Drives audio sources through a world frame by frame on the silent output, and reads the results
 * from the system's play history, playing count and output volumes. The fixture registers one
 * AudioSystem with the world, puts the clip "beep" in its library and hands out sources on new
 * game objects. Tests then call Play, Stop or a setter, run frames of 0.1 s to move the clock, and
 * check the state. Tests outside the fixture build their own world, because they need other
 * settings or no system at all.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using audio_test::Tone;

namespace
{
// Expected times below are multiples of this step, so changing it shifts the frame counts in
// nearly all the timing tests.
constexpr double k_frame = 0.1;

AudioSettings SilentSettings()
{
    AudioSettings settings;
    settings.output = AudioOutput::Silent;
    settings.synthesizeClips = false;
    return settings;
}

class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest()
    {
        world.AddSystem(*system);
        // Two registrations with separate jobs: AddSystem makes the system take part in the
        // world's frames, while SetService is what world.Service<AudioSystem>() finds.
        world.SetService<AudioSystem>(system.get());
        system->Clips().Add(Tone("beep", 1.0));
    }

    // Every object is named "speaker" and every clip "tone", which are the names the history
    // checks expect. A test that calls this twice gets two separate objects.
    AudioSource& MakeSource(double clipSeconds = 1.0)
    {
        return world.CreateGameObject("speaker").AddComponent<AudioSource>(Tone("tone", clipSeconds));
    }
    void Run(int frames, double seconds = k_frame)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.RunFrame(seconds);
        }
    }

    // Declared before the system because the system is constructed from it. Members are destroyed
    // in reverse order, so the world is still alive when the system goes.
    World world{1};
    std::unique_ptr<AudioSystem> system = std::make_unique<AudioSystem>(world, SilentSettings());
};
} // namespace

TEST_F(AudioSourceTest, PlayRecordsTheStartAndEndsAfterTheClipLength)
{
    auto& source = MakeSource(0.25);
    source.SetVolume(0.6f);
    Run(1);
    source.Play();

    // No frame has run since Play, so the record must be written within the call itself.
    ASSERT_EQ(system->History().size(), 1u);
    const AudioPlayRecord& record = system->History().front();
    EXPECT_EQ(record.clip, "tone");
    EXPECT_EQ(record.object, "speaker");
    EXPECT_FLOAT_EQ(record.volume, 0.6f);
    EXPECT_FALSE(record.loop);
    EXPECT_DOUBLE_EQ(record.startTime, world.time().FrameTime());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(system->Backend(), AudioBackendKind::Silent);

    Run(2); // 0.2 s of the 0.25 s clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 0.2f, 1e-4f);
    // The third frame brings the total to 0.3 s, past the 0.25 s clip, so the sound ends without a
    // call to Stop and its record gets a stop time.
    Run(1);
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_TRUE(system->History().front().stopTime.has_value());
    EXPECT_EQ(system->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndItsTimeWraps)
{
    auto& source = MakeSource(0.25);
    source.SetLoop(true);
    source.Play();
    Run(7); // 0.7 s: past the clip's end twice
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(system->History().back().loop);
    // The time wraps at the clip length: 0.7 - 2 x 0.25 = 0.2. A loop stays one play, so its
    // record remains open.
    EXPECT_NEAR(source.PlaybackTime(), 0.2f, 1e-4f);
    EXPECT_FALSE(system->History().back().stopTime.has_value());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAndMarksTheRecord)
{
    auto& source = MakeSource();
    source.Play();
    Run(2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop also rewinds, so the 0.2 s already played are not kept.
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    ASSERT_TRUE(system->History().back().stopTime.has_value());
    EXPECT_DOUBLE_EQ(*system->History().back().stopTime, world.time().FrameTime());
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning)
{
    auto& source = MakeSource();
    source.Play();
    Run(3);
    source.Play();
    // The second Play closes the first record and opens a new one, and the 0.3 s of progress are
    // dropped. One source never has two open records here.
    ASSERT_EQ(system->History().size(), 2u);
    EXPECT_TRUE(system->History().front().stopTime.has_value());
    EXPECT_FALSE(system->History().back().stopTime.has_value());
    EXPECT_NEAR(source.PlaybackTime(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToThePlayingSound)
{
    auto& source = MakeSource();
    source.SetVolume(0.8f);
    source.Play();
    EXPECT_FLOAT_EQ(system->OutputVolume(source), 0.8f);

    source.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(system->OutputVolume(source), 0.3f);

    source.SetMute(true);
    EXPECT_FLOAT_EQ(system->OutputVolume(source), 0.0f);
    Run(2);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on silently";
    // Muting silences the output but not the clock: the two muted frames still advance the
    // position to 0.2 s.
    EXPECT_NEAR(source.PlaybackTime(), 0.2f, 1e-4f);

    source.SetMute(false);
    // The source's own volume survives the mute, so 0.3 comes back without being set again.
    EXPECT_FLOAT_EQ(system->OutputVolume(source), 0.3f);
}

TEST_F(AudioSourceTest, TheMasterGainScalesPlayingAndLaterSoundsAndKeepsTheSourcesVolumes)
{
    auto& playing = MakeSource();
    playing.SetVolume(0.8f);
    playing.Play();
    system->SetMasterGain(0.0f);
    EXPECT_FLOAT_EQ(system->OutputVolume(playing), 0.0f);
    auto& later = MakeSource();
    later.SetVolume(0.5f);
    later.Play();
    // The gain was set before this sound started, so it has to apply to new sounds as well as to
    // those already playing.
    EXPECT_FLOAT_EQ(system->OutputVolume(later), 0.0f);
    // The gain is a separate factor and is not written into the source. That is why raising it
    // from 0 to 1 below can bring back 0.8 and 0.5.
    EXPECT_FLOAT_EQ(playing.Volume(), 0.8f);

    system->SetMasterGain(1.0f);
    EXPECT_FLOAT_EQ(system->OutputVolume(playing), 0.8f);
    EXPECT_FLOAT_EQ(system->OutputVolume(later), 0.5f);
    system->SetMasterGain(0.5f);
    playing.SetVolume(0.6f);
    // Volume times master gain: 0.6 x 0.5 = 0.3.
    EXPECT_FLOAT_EQ(system->OutputVolume(playing), 0.3f);
}

TEST_F(AudioSourceTest, MutedStartIsRecordedAsMuted)
{
    auto& source = MakeSource();
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(system->History().back().muted);
    EXPECT_FLOAT_EQ(system->OutputVolume(source), 0.0f);
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne)
{
    auto& source = MakeSource();
    source.SetVolume(1.2f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayDelayedStartsInTheFrameThatReachesTheDelay)
{
    auto& source = MakeSource();
    Run(1);
    const double called = world.time().FrameTime();
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.IsPending());
    EXPECT_TRUE(source.IsPlaying()) << "a pending start counts as playing";

    Run(4);
    // Four frames make 0.4 s, short of the 0.5 s delay, and a pending start leaves no record. The
    // fifth frame reaches the delay and starts the sound.
    EXPECT_TRUE(system->History().empty());
    Run(1);
    ASSERT_EQ(system->History().size(), 1u);
    // The small tolerance covers the rounding error of adding 0.1 up over several frames.
    EXPECT_NEAR(system->History().front().startTime, called + 0.5, 1e-9);
    EXPECT_FALSE(source.IsPending());
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsWhileTheTimeScaleIsZero)
{
    auto& source = MakeSource();
    source.PlayDelayed(0.3f);
    world.time().SetTimeScale(0.0f);
    // These 20 frames are 2 s of unscaled time, far beyond the 0.3 s delay, so a start here would
    // mean that the delay ignores the time scale.
    Run(20);
    EXPECT_TRUE(system->History().empty());
    EXPECT_TRUE(source.IsPending());

    world.time().SetTimeScale(0.5f); // 0.05 s of game time per frame
    // Five frames at half speed give 0.25 s, still below 0.3 s; the sixth reaches it. The paused
    // frames contributed nothing.
    Run(5);
    EXPECT_TRUE(system->History().empty());
    Run(1);
    EXPECT_EQ(system->History().size(), 1u);
}

TEST_F(AudioSourceTest, StopCancelsAPendingStart)
{
    auto& source = MakeSource();
    source.PlayDelayed(0.2f);
    source.Stop();
    // Runs to 0.5 s, well past the 0.2 s delay, so a start that was not cancelled would show up in
    // the history.
    Run(5);
    EXPECT_TRUE(system->History().empty());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndSaysSoOnce)
{
    auto& source = MakeSource();
    source.SetEnabled(false);
    ScopedLogCapture capture;
    source.Play();
    source.Play();
    source.PlayDelayed(0.1f);
    Run(3);
    EXPECT_TRUE(system->History().empty());
    EXPECT_FALSE(source.IsPlaying());
    std::size_t warnings = 0;
    for (const auto& entry : capture.Entries())
    {
        warnings += entry.message.find("disabled source") != std::string::npos ? 1 : 0;
    }
    // Three calls were refused, two of Play and one of PlayDelayed, yet they share a single
    // warning. Matching on part of the message keeps unrelated log entries out of the count.
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound)
{
    auto& first = MakeSource();
    auto& second = MakeSource();
    first.SetLoop(true);
    first.Play();
    second.PlayDelayed(0.2f);

    first.SetEnabled(false);
    // Covers both ways to switch a source off: the component itself for `first`, its game object
    // for `second`. The only record left is the one from first.Play().
    second.gameObject().SetActive(false);
    Run(5);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_EQ(system->History().size(), 1u) << "the pending start was cancelled";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled)
{
    auto& object = world.CreateGameObject("crowd");
    // Made inactive before the component is added, so play-on-awake and looping can be set before
    // activation triggers the start.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>(Tone("bed", 2.0));
    source.SetPlayOnAwake(true);
    source.SetLoop(true);
    EXPECT_TRUE(system->History().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(system->History().back().clip, "bed");
}

TEST_F(AudioSourceTest, ClipByNameComesFromTheLibrary)
{
    // Passing a string instead of a clip selects the lookup by name, which finds the "beep" that
    // the fixture added.
    auto& named = world.CreateGameObject("a").AddComponent<AudioSource>(std::string("beep"));
    named.Play();
    EXPECT_EQ(system->History().back().clip, "beep");

    auto& source = MakeSource();
    ScopedLogCapture capture;
    source.SetClip(std::string_view("boop"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "no clip named 'boop'"));
    // The warning must also mention the clip that does exist, so that a mistyped name can be
    // corrected from the log.
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "beep"));
    EXPECT_EQ(source.Clip()->Name(), "tone") << "the old clip stays";
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem)
{
    auto& source = MakeSource();
    source.SetLoop(true);
    source.Play();
    world.DestroyImmediate(source.gameObject());
    // A frame after the destruction makes the system update without the source, which was looping
    // and would otherwise never end by itself.
    Run(1);
    EXPECT_EQ(system->PlayingCount(), 0u);
    EXPECT_TRUE(system->History().back().stopTime.has_value());
}

TEST_F(AudioSourceTest, SourcesOutliveTheirSystemSafely)
{
    auto& source = MakeSource();
    source.SetLoop(true);
    source.Play();
    // Destroys the system while the world and a looping source live on. The world was given a raw
    // pointer, so the service lookup must return null afterwards, and the source must not reach
    // for the old system.
    system.reset();
    EXPECT_EQ(world.Service<AudioSystem>(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    ScopedLogCapture capture;
    source.Play();
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "without an AudioSystem"));
    // A last frame shows that the world no longer updates the destroyed system.
    world.RunFrame(k_frame);
}

TEST(AudioSourceWithoutSystemTest, AwakeSaysHowToFixIt)
{
    World world(1);
    ScopedLogCapture capture;
    world.CreateGameObject("lonely").AddComponent<AudioSource>();
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "world.SetService<AudioSystem>()"));
}

TEST(AudioHistoryTest, KeepsOnlyTheMostRecentPlays)
{
    World world(1);
    AudioSettings settings = SilentSettings();
    settings.historyLimit = 3;
    AudioSystem system(world, settings);
    world.AddSystem(system);
    world.SetService<AudioSystem>(&system);
    auto& source = world.CreateGameObject("s").AddComponent<AudioSource>(Tone("t", 1.0));
    for (int i = 0; i < 5; ++i)
    {
        source.Play();
        world.RunFrame(k_frame);
    }
    // Each Play ends the one before it, and with a limit of 3 the records of plays 3, 4 and 5
    // remain. Index 1 is play 4, closed by play 5, which is itself still open after 0.1 s of its 1
    // s clip.
    ASSERT_EQ(system.History().size(), 3u);
    EXPECT_TRUE(system.History()[1].stopTime.has_value());
    EXPECT_FALSE(system.History().back().stopTime.has_value());
    // Two older records have been dropped from the front by now, so a position remembered from
    // before the trimming would no longer point at this play.
    source.Stop();
    EXPECT_TRUE(system.History().back().stopTime.has_value())
        << "the newest record is still found after trimming";
}

TEST(AudioSystemLibraryTest, SynthesisedClipsArePlayableByNameAndMadeOncePerProcess)
{
    World world(1);
    AudioSettings settings;
    settings.output = AudioOutput::Silent;
    AudioSystem first(world, settings);
    AudioSystem second(world, settings);
    // Only the second system is the service, so the play below must land in its history and not in
    // that of the first.
    world.SetService<AudioSystem>(&second);
    // The first system already has the clips, so the second spends no time making them. The equal
    // pointers below show that both libraries hold the same clip object.
    EXPECT_EQ(second.SynthesisSeconds(), 0.0);
    ASSERT_NE(first.Clips().Find("whistle_short"), nullptr);
    EXPECT_EQ(first.Clips().Find("whistle_short"), second.Clips().Find("whistle_short"));

    auto& whistle = world.CreateGameObject("referee").AddComponent<AudioSource>(std::string("whistle_short"));
    whistle.Play();
    EXPECT_TRUE(whistle.IsPlaying());
    EXPECT_EQ(second.History().back().clip, "whistle_short");
}

TEST(AudioSystemLibraryTest, ASilentOutputAskingForLengthsOnlySynthesisesNothingAndKeepsTheTiming)
{
    World world(1);
    AudioSettings settings;
    settings.output = AudioOutput::Silent;
    settings.clipLengthsOnly = true;
    AudioSystem system(world, settings);
    world.AddSystem(system);
    world.SetService<AudioSystem>(&system);
    EXPECT_EQ(system.SynthesisSeconds(), 0.0);
    const auto whistle = system.Clips().Find("whistle_short");
    ASSERT_NE(whistle, nullptr);
    EXPECT_TRUE(whistle->LengthOnly());
    auto& referee = world.CreateGameObject("referee").AddComponent<AudioSource>(std::string("whistle_short"));
    referee.Play();
    // A clip that carries only its length still has to play and end on time, so game logic that
    // waits for a sound behaves as it does with real samples.
    EXPECT_TRUE(referee.IsPlaying());
    // Its 0.42 s, in 1/120 s frames.
    for (int i = 0; i < 48; ++i)
    {
        world.RunFrame(1.0 / 120.0);
    }
    EXPECT_TRUE(referee.IsPlaying()) << "0.40 s in";
    for (int i = 0; i < 6; ++i)
    {
        world.RunFrame(1.0 / 120.0);
    }
    EXPECT_FALSE(referee.IsPlaying()) << "0.45 s in";
    world.RemoveSystem(system);
}

TEST_F(AudioSourceTest, GroupGainsScaleOnlyTheirOwnGroupTogetherWithTheMasterGain)
{
    auto& effect = MakeSource();
    effect.SetVolume(0.8f);
    effect.Play();
    auto& music = MakeSource();
    music.SetGroup(engine::AudioGroup::Music);
    music.SetVolume(0.5f);
    music.Play();

    system->SetGroupGain(engine::AudioGroup::Music, 0.4f);
    // Volume times group gain: 0.5 x 0.4 = 0.2. The other source never had its group set and stays
    // at 0.8; the Effects gain changes it further down, so that is its default group.
    EXPECT_FLOAT_EQ(system->OutputVolume(music), 0.2f);
    EXPECT_FLOAT_EQ(system->OutputVolume(effect), 0.8f);
    system->SetGroupGain(engine::AudioGroup::Effects, 0.5f);
    system->SetMasterGain(0.5f);
    // All three factors multiply: 0.8 x 0.5 x 0.5 = 0.2 for the effect, and 0.5 x 0.4 x 0.5 = 0.1
    // for the music.
    EXPECT_FLOAT_EQ(system->OutputVolume(effect), 0.2f);
    EXPECT_FLOAT_EQ(system->OutputVolume(music), 0.1f);

    // A source moved to the other group follows that group's gain at once.
    effect.SetGroup(engine::AudioGroup::Music);
    EXPECT_FLOAT_EQ(system->OutputVolume(effect), 0.8f * 0.4f * 0.5f);
    system->SetGroupGain(engine::AudioGroup::Music, 7.0f);
    EXPECT_FLOAT_EQ(system->GroupGain(engine::AudioGroup::Music), 1.0f) << "clamped";
}
