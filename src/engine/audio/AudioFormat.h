#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// Sample encodings the mixer can be opened with; native byte order.
enum class SampleFormat
{
    U8,
    S16,
    S32,
    F32,
};

/// A PCM stream layout: frames per second, interleaved channels, sample encoding.
struct AudioFormat
{
    int sampleRate = 44100;
    int channels = 1;
    SampleFormat format = SampleFormat::F32;

    constexpr bool operator==(const AudioFormat&) const = default;
    int BytesPerSample() const;
    int BytesPerFrame() const { return BytesPerSample() * channels; }
    /// "48000 Hz f32 stereo", for log lines.
    std::string Describe() const;
};

/// Converts interleaved PCM `data` from `from` to `to` (rate, channel count and encoding); the
/// duration is kept. Returns an empty buffer and logs when the formats cannot be converted.
std::vector<std::uint8_t> ConvertAudio(std::span<const std::uint8_t> data, const AudioFormat& from,
                                       const AudioFormat& to);
/// The clip's samples converted to `to`, ready for the device.
std::vector<std::uint8_t> ConvertClip(const AudioClip& clip, const AudioFormat& to);

} // namespace engine
