// The SDL_mixer back end on SDL's dummy driver: a real mixer thread with no sound card.

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using audio_test::ScopedEnv;
using audio_test::Tone;

namespace
{
// By default 8 of the 32 channels are kept for loops. Synthesised clips are off because these
// tests play their own tones.
AudioSettings DeviceSettings(int channels = 32, int loops = 8)
{
    AudioSettings settings;
    settings.output = AudioOutput::Device;
    settings.synthesizeClips = false;
    settings.mixChannels = channels;
    settings.loopChannels = loops;
    return settings;
}

class MixerTest : public ::testing::Test
{
protected:
    // Separate from the fixture's construction so that a test can first change the driver variable
    // or the settings. Call it before using `system`, which is null until then.
    void Open(AudioSettings settings)
    {
        system = std::make_unique<AudioSystem>(world, std::move(settings));
        world.AddSystem(*system);
        world.SetService<AudioSystem>(system.get());
    }
    // The world owns the object and its source, so the reference lasts only as long as they do.
    // The name serves for both the object and its clip.
    AudioSource& Source(const char* name, double seconds, bool loop = false)
    {
        auto& source = world.CreateGameObject(name).AddComponent<AudioSource>(Tone(name, seconds));
        source.SetLoop(loop);
        return source;
    }

    // Declared first, so the variable is in place before a test opens the device and is restored
    // only after the system and the world are gone.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    World world{1};
    std::unique_ptr<AudioSystem> system;
};
} // namespace

TEST_F(MixerTest, OpensOnTheDummyDriverAndPlaysOnAChannel)
{
    Open(DeviceSettings());
    ASSERT_EQ(system->Backend(), AudioBackendKind::Mixer);
    EXPECT_EQ(system->Driver(), "dummy");
    const AudioFormat format = system->DeviceFormat();
    EXPECT_GT(format.sampleRate, 0);
    EXPECT_GE(format.channels, 1);

    auto& source = Source("whistle", 3.0);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_GE(source.Channel(), 0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(system->History().back().channel, source.Channel());
    // SDL_mixer keeps volume as a whole number from 0 to 128, so the tolerance is one of its
    // steps; 0.5 maps to 64 and 0.25 to 32.
    EXPECT_NEAR(system->OutputVolume(source), 0.5f, 1.0f / 128);

    source.SetVolume(0.25f);
    EXPECT_NEAR(system->OutputVolume(source), 0.25f, 1.0f / 128) << "volume reaches the playing channel";
    source.SetMute(true);
    EXPECT_EQ(system->OutputVolume(source), 0.0f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // A stopped source gives its channel up, and -1 stands for having none.
    EXPECT_EQ(source.Channel(), -1);
}

TEST_F(MixerTest, LoopsKeepTheirChannelsWhenOneShotsRunOut)
{
    Open(DeviceSettings(4, 2)); // channels 0-1 for loops, 2-3 for one-shots
    auto& crowd = Source("crowd", 3.0, true);
    crowd.Play();
    ASSERT_GE(crowd.Channel(), 0);
    EXPECT_LT(crowd.Channel(), 2);

    ScopedLogCapture capture;
    std::vector<AudioSource*> shots;
    // Five 3 s shots compete for two channels. The first two fill channels 2 and 3, and each of
    // the other three has to push out a playing one, so the last shot is heard and the first is
    // not.
    for (int i = 0; i < 5; ++i)
    {
        auto& shot = Source("kick", 3.0);
        shot.Play();
        EXPECT_GE(shot.Channel(), 2) << "one-shot " << i;
        shots.push_back(&shot);
    }
    EXPECT_TRUE(crowd.IsPlaying()) << "the crowd is never cut by one-shots";
    EXPECT_TRUE(shots.back()->IsPlaying());
    EXPECT_FALSE(shots.front()->IsPlaying()) << "the oldest one-shot gave way";
    std::size_t warnings = 0;
    // Counts the matches instead of asking whether there is one, since three shots are displaced
    // but only a single warning is wanted.
    for (const auto& entry : capture.Entries())
    {
        warnings += entry.message.find("gives way") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u) << "logged once, not per sound";
}

TEST_F(MixerTest, ShortSoundEndsOnTheMixerThread)
{
    Open(DeviceSettings());
    auto& click = Source("click", 0.02);
    click.Play();
    // The mixer thread runs in real time, so the loop sleeps as well as advancing the world. It
    // leaves as soon as the sound ends; 200 rounds of 10 ms give a 0.02 s clip about 2 s before
    // the test fails.
    for (int i = 0; i < 200 && click.IsPlaying(); ++i)
    {
        world.RunFrame(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(click.IsPlaying());
    world.RunFrame(0.01); // the system notices ends at the frame's end
    EXPECT_TRUE(system->History().back().stopTime.has_value());
}

TEST_F(MixerTest, FallsBackToTheDummyDriver)
{
    // Overrides the fixture's "dummy" for this test. It is destroyed first and puts "dummy" back,
    // after which the fixture restores the value from before the test.
    ScopedEnv missing("SDL_AUDIODRIVER", "no_such_driver");
    ScopedLogCapture capture;
    Open(DeviceSettings());
    EXPECT_EQ(system->Backend(), AudioBackendKind::Mixer);
    EXPECT_EQ(system->Driver(), "dummy");
    EXPECT_TRUE(capture.Contains(LogSeverity::Log, "'dummy' driver"));
}

TEST_F(MixerTest, RunsSilentWhenNoDriverOpens)
{
    ScopedEnv missing("SDL_AUDIODRIVER", "no_such_driver");
    AudioSettings settings = DeviceSettings();
    // Both the requested driver and the fallback are now unknown, so no device can open and the
    // system has to settle for the silent back end.
    settings.fallbackDriver = "no_such_fallback";
    ScopedLogCapture capture;
    Open(settings);
    EXPECT_EQ(system->Backend(), AudioBackendKind::Silent);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "runs silent"));

    auto& source = Source("whistle", 1.0);
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "sources work as usual without a device";
    // No mixer means no channel, so here -1 goes together with a playing source. Code must not
    // take the channel number as a sign of whether a source plays.
    EXPECT_EQ(source.Channel(), -1);
}
