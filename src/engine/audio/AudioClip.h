#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// A sound held in memory: interleaved float samples in -1..1 at a sample rate, mono or stereo.
/// Immutable once made; shared between sources with std::shared_ptr<const AudioClip>.
class AudioClip
{
public:
    /// `samples` interleaved, `channels` 1 or 2, `sampleRate` in Hz (> 0). Bad arguments throw
    /// std::invalid_argument naming the clip and the problem.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip of `frames` sample frames whose samples were never made: for an output that plays
    /// nothing audible (headless), which needs only how long each clip lasts. Samples() is empty.
    static AudioClip LengthOnly(std::string name, int sampleRate, int channels, std::size_t frames);
    /// From 16-bit signed samples (interleaved), scaled to -1..1.
    static AudioClip FromInt16(std::string name, int sampleRate, int channels,
                               std::span<const std::int16_t> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    /// Interleaved samples, Channels() per frame.
    const std::vector<float>& Samples() const { return m_samples; }
    std::size_t FrameCount() const
    {
        return m_lengthOnly ? m_frames : m_samples.size() / static_cast<std::size_t>(m_channels);
    }
    /// True for a LengthOnly clip.
    bool LengthOnly() const { return m_lengthOnly; }
    /// Duration in seconds.
    double Length() const { return static_cast<double>(FrameCount()) / m_sampleRate; }
    /// Largest absolute sample value.
    float Peak() const;
    /// Root mean square over all samples.
    float Rms() const;

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<float> m_samples;
    std::size_t m_frames = 0;
    bool m_lengthOnly = false;
};

} // namespace engine
