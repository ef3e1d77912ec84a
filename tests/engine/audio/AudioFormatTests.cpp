/*
 * Checks audio conversion and clip construction against figures that can be worked out by hand:
 * durations, peak levels, frame sizes and scaled samples. Test input starts as a mono float tone
 * that ConvertAudio turns into the wanted source format, so the parameterised test runs the
 * converter twice, first to make its input and then as the step under test. Durations are worked
 * back from the byte counts, so a wrong frame size or sample rate shows up as a wrong length.
 */
#include "engine/audio/AudioFormat.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
/// `seconds` of a 440 Hz tone at amplitude 0.5 in `format`, written through a float source.
std::vector<std::uint8_t> ToneIn(const AudioFormat& format, double seconds)
{
    const AudioFormat mono{format.sampleRate, 1, SampleFormat::F32};
    // One sample per frame, with any fraction cut off: 1.5 s at 44100 Hz gives 66150 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * format.sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) /
                                     static_cast<float>(format.sampleRate));
    }
    // A view of the float storage, not a copy, so `samples` has to stay alive until the conversion
    // returns. The factor 4 is the size of one F32 sample.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                        samples.size() * 4);
    return ConvertAudio(bytes, mono, format);
}

double Seconds(const std::vector<std::uint8_t>& bytes, const AudioFormat& format)
{
    // Bytes to frames to seconds: 264600 bytes of 44100 Hz stereo S16 are 66150 frames of 4 bytes,
    // which is 1.5 s.
    return static_cast<double>(bytes.size()) / format.BytesPerFrame() / format.sampleRate;
}

struct ConversionCase
{
    AudioFormat from;
    AudioFormat to;
};
class ConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};
} // namespace

TEST_P(ConversionTest, KeepsTheDuration)
{
    const auto& [from, to] = GetParam();
    const auto input = ToneIn(from, 1.5);
    // Checks the generated input first, so a bad source tone is not mistaken for a fault in the
    // conversion that follows.
    ASSERT_NEAR(Seconds(input, from), 1.5, 1e-3);
    const auto output = ConvertAudio(input, from, to);
    // The output has to end on a whole frame, without a stray sample or channel.
    EXPECT_EQ(output.size() % static_cast<std::size_t>(to.BytesPerFrame()), 0u);
    // The slack of 0.005 s is 240 frames at 48000 Hz, which leaves room for rounding and edge
    // effects when resampling.
    EXPECT_NEAR(Seconds(output, to), 1.5, 0.005) << from.Describe() << " -> " << to.Describe();
}

// The cases raise the rate four times and lower it once, and they keep, merge and double the
// channels.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConversionTest,
    ::testing::Values(ConversionCase{{44100, 2, SampleFormat::S16}, {48000, 2, SampleFormat::F32}},
                      ConversionCase{{44100, 2, SampleFormat::S16}, {48000, 1, SampleFormat::F32}},
                      ConversionCase{{22050, 1, SampleFormat::F32}, {44100, 2, SampleFormat::S16}},
                      ConversionCase{{48000, 2, SampleFormat::F32}, {44100, 1, SampleFormat::U8}},
                      ConversionCase{{44100, 1, SampleFormat::F32}, {96000, 2, SampleFormat::S32}}));

TEST(AudioFormatTest, ConvertedClipKeepsItsLevel)
{
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 44100.0f);
    }
    const AudioClip clip("tone", 44100, 1, samples);
    const AudioFormat device{48000, 2, SampleFormat::F32};
    const auto bytes = ConvertClip(clip, device);
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), bytes.size());
    float peak = 0.0f;
    for (float s : out)
    {
        peak = std::max(peak, std::abs(s));
    }
    // The peak is taken over both output channels. Mono spread to stereo must keep its amplitude
    // of 0.5 in the louder channel, not be halved; the tolerance allows for resampled points that
    // miss the crest.
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    // Dividing by 2 turns interleaved stereo samples into frames: about 96000 samples are 48000
    // frames, or 1 s.
    EXPECT_NEAR(static_cast<double>(out.size()) / 2 / 48000, 1.0, 0.005);
}

TEST(AudioFormatTest, SameFormatIsCopiedUnchanged)
{
    const AudioFormat format{44100, 2, SampleFormat::S16};
    const auto input = ToneIn(format, 0.1);
    EXPECT_EQ(ConvertAudio(input, format, format), input);
}

TEST(AudioFormatTest, DescribesItself)
{
    EXPECT_EQ((AudioFormat{48000, 2, SampleFormat::F32}.Describe()), "48000 Hz f32 stereo");
    EXPECT_EQ((AudioFormat{44100, 1, SampleFormat::S16}.BytesPerFrame()), 2);
}

TEST(AudioClipTest, RejectsBadShapes)
{
    EXPECT_THROW(AudioClip("x", 0, 1, {0.0f}), std::invalid_argument);
    // Three samples make one whole frame of three channels, so the channel count is the only thing
    // wrong here.
    EXPECT_THROW(AudioClip("x", 44100, 3, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    // Stereo is allowed, but three samples do not divide into frames of two.
    EXPECT_THROW(AudioClip("x", 44100, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
}

TEST(AudioClipTest, FromInt16ScalesToUnitRange)
{
    // The scale is 1/32768: 16384 becomes 0.5 and -32768 becomes exactly -1. In stereo the four
    // values form two frames, hence a length of 2/8000 s.
    const std::vector<std::int16_t> pcm{0, 16384, -32768, 32767};
    const AudioClip clip = AudioClip::FromInt16("pcm", 8000, 2, pcm);
    EXPECT_EQ(clip.FrameCount(), 2u);
    EXPECT_FLOAT_EQ(clip.Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.Samples()[2], -1.0f);
    EXPECT_DOUBLE_EQ(clip.Length(), 2.0 / 8000);
}
