/*
 * Builds audio clips and measures their loudness. Both factories go through the constructor, so
 * its checks on rate and channels hold for them too. A length-only clip carries a frame count in
 * place of samples, which is why Peak() and Rms() return 0 for it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine
{

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples))
{
    // The messages use m_name because `name` has already been moved from.
    if (sampleRate <= 0)
    {
        throw std::invalid_argument("audio clip '" + m_name + "': sample rate must be positive, got " +
                                    std::to_string(sampleRate));
    }
    // This must come before the frame check below, which would otherwise divide by zero for 0
    // channels.
    if (channels != 1 && channels != 2)
    {
        throw std::invalid_argument("audio clip '" + m_name + "': channels must be 1 or 2, got " +
                                    std::to_string(channels));
    }
    if (m_samples.size() % static_cast<std::size_t>(channels) != 0)
    {
        throw std::invalid_argument("audio clip '" + m_name + "': " + std::to_string(m_samples.size()) +
                                    " samples is not a whole number of " + std::to_string(channels) +
                                    "-channel frames");
    }
}

AudioClip AudioClip::LengthOnly(std::string name, int sampleRate, int channels, std::size_t frames)
{
    // An empty sample list passes the whole-frame check for either channel count; the length is
    // set afterwards.
    AudioClip clip(std::move(name), sampleRate, channels, {});
    clip.m_frames = frames;
    clip.m_lengthOnly = true;
    return clip;
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                               std::span<const std::int16_t> samples)
{
    std::vector<float> floats(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return AudioClip(std::move(name), sampleRate, channels, std::move(floats));
}

float AudioClip::Peak() const
{
    float peak = 0.0f;
    for (float s : m_samples)
    {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

float AudioClip::Rms() const
{
    if (m_samples.empty())
    {
        // Avoids 0 / 0, which would give NaN.
        return 0.0f;
    }
    // Summing in double limits rounding loss over long clips. Channels are pooled: samples 0.6 and
    // -0.8 sum to 1.0, and the root of 1.0 / 2 is about 0.707.
    double sum = 0.0;
    for (float s : m_samples)
    {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(m_samples.size())));
}

} // namespace engine
