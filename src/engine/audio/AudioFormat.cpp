/*
 * Turns PCM bytes of one layout into another with an SDL audio stream. ConvertClip presents a
 * clip's float samples as bytes and hands them to ConvertAudio, which copies, refuses or converts
 * them and then trims the result so that it lasts as long as the input. A failure is logged and
 * gives an empty buffer.
 */
#include "engine/audio/AudioFormat.h"

#include "engine/audio/SdlAudioFormat.h"
#include "engine/log/Logger.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
using audio_detail::ToSdl;
const char* Name(SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::U8:
        return "u8";
    case SampleFormat::S16:
        return "s16";
    case SampleFormat::S32:
        return "s32";
    case SampleFormat::F32:
        return "f32";
    }
    return "?";
}
} // namespace

int AudioFormat::BytesPerSample() const
{
    // ConvertAudio cuts its buffers by these sizes, so they must agree with the SDL formats that
    // ToSdl gives. An S16 stereo frame is 2 * 2 = 4 bytes.
    switch (format)
    {
    case SampleFormat::U8:
        return 1;
    case SampleFormat::S16:
        return 2;
    case SampleFormat::S32:
    case SampleFormat::F32:
        return 4;
    }
    return 4;
}

std::string AudioFormat::Describe() const
{
    std::string layout = channels == 1 ? "mono" : channels == 2 ? "stereo" : std::to_string(channels) + " ch";
    return std::to_string(sampleRate) + " Hz " + Name(format) + " " + layout;
}

std::vector<std::uint8_t> ConvertAudio(std::span<const std::uint8_t> data, const AudioFormat& from,
                                       const AudioFormat& to)
{
    if (from == to)
    {
        return {data.begin(), data.end()};
    }
    // Past this check a frame has at least one byte and the source rate is not zero, so neither
    // division below can be by zero.
    if (from.sampleRate <= 0 || to.sampleRate <= 0 || from.channels <= 0 || to.channels <= 0)
    {
        Logger::Default().Write(LogSeverity::Error, "Audio",
                                "cannot convert " + from.Describe() + " to " + to.Describe() +
                                    ": rates and channel counts must be positive");
        return {};
    }
    // SDL's stream resamples without initialising the audio subsystem, so the silent back end
    // and tests convert the same way as the device does.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(ToSdl(from.format), static_cast<Uint8>(from.channels), from.sampleRate,
                           ToSdl(to.format), static_cast<Uint8>(to.channels), to.sampleRate);
    if (!stream)
    {
        Logger::Default().Write(LogSeverity::Error, "Audio",
                                "cannot convert " + from.Describe() + " to " + to.Describe() + ": " +
                                    SDL_GetError());
        return {};
    }
    const std::size_t frameBytes = static_cast<std::size_t>(from.BytesPerFrame());
    // Integer division drops a trailing partial frame: 10 bytes of S16 stereo are 2 frames of 4
    // bytes, and the last 2 bytes are not fed.
    const std::size_t frames = data.size() / frameBytes;
    // The resampler holds back the last few hundred input frames even when flushed, so feed it
    // silence after the data and cut the output to the length the input had.
    const std::size_t padFrames = from.sampleRate == to.sampleRate ? 0 : 2048;
    // Unsigned 8-bit samples rest at 0x80, and zero bytes there would be a full negative swing.
    // The signed and float encodings rest at zero.
    const std::vector<std::uint8_t> silence(padFrames * frameBytes,
                                            from.format == SampleFormat::U8 ? 0x80 : 0x00);
    // Frames are rounded before the frame size is applied, so the cut falls between frames. 441
    // frames at 44100 Hz going to 48000 Hz F32 stereo give 480 frames of 8 bytes, 3840 bytes.
    const auto wanted = static_cast<std::size_t>(
                            std::llround(static_cast<double>(frames) * to.sampleRate / from.sampleRate)) *
                        static_cast<std::size_t>(to.BytesPerFrame());
    std::vector<std::uint8_t> out;
    if (SDL_AudioStreamPut(stream, data.data(), static_cast<int>(frames * frameBytes)) != 0 ||
        (!silence.empty() &&
         SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) != 0) ||
        SDL_AudioStreamFlush(stream) != 0)
    {
        Logger::Default().Write(LogSeverity::Error, "Audio",
                                std::string("audio conversion failed: ") + SDL_GetError());
        SDL_FreeAudioStream(stream);
        return {};
    }
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    SDL_FreeAudioStream(stream);
    // Padding can make the output longer than wanted, so the smaller length wins. A failed read
    // returns -1 and leaves the buffer empty.
    out.resize(std::min(wanted, got > 0 ? static_cast<std::size_t>(got) : std::size_t{0}));
    return out;
}

std::vector<std::uint8_t> ConvertClip(const AudioClip& clip, const AudioFormat& to)
{
    const auto& samples = clip.Samples();
    // The span borrows the clip's floats without a copy, and its size is in bytes: 441 samples
    // make 1764.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                        samples.size() * sizeof(float));
    return ConvertAudio(bytes, AudioFormat{clip.SampleRate(), clip.Channels(), SampleFormat::F32}, to);
}

} // namespace engine
