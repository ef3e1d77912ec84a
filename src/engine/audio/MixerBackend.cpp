/*
 * Plays clips through SDL_mixer and hands out handles that pair a channel with a voice id. Open
 * gets a device, trying a second driver if the first fails, and splits the channels into a loop
 * group and a one-shot group. Play converts the clip through Load, picks a channel with
 * FreeChannel and records a fresh id in m_owner. The other voice calls check that id first, so a
 * handle whose channel has gone to another sound has no effect. Converted clips stay in m_chunks
 * until the destructor has halted playback.
 */
#include "engine/audio/MixerBackend.h"

#include "engine/audio/SdlAudioFormat.h"
#include "engine/log/Logger.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <optional>

namespace engine
{

namespace
{
using audio_detail::ToSdl;
// Group tags for the two channel ranges. They must differ from each other and from -1, which
// SDL_mixer takes to mean every channel.
constexpr int k_loopTag = 1;
constexpr int k_oneShotTag = 2;
constexpr const char* k_tag = "Audio";

void Log(LogSeverity severity, const std::string& message)
{
    Logger::Default().Write(severity, k_tag, message);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints a screenful to stderr when there is no sound card. SDL loads libasound itself;
/// loading it first and installing a silent error handler quiets that copy too (same instance).
/// Kept loaded for the life of the process.
void QuietAlsa()
{
    static bool done = false;
    if (done)
    {
        return;
    }
    done = true;
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!library)
    {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    {
        set(&IgnoreAlsaMessage);
    }
}

// The reverse of ToSdl, for a format the device reports. Unsigned 16-bit or foreign byte order
// gives nullopt, which makes TryOpen close the device and try once more.
std::optional<SampleFormat> FromSdl(Uint16 format)
{
    switch (format)
    {
    case AUDIO_U8:
        return SampleFormat::U8;
    case AUDIO_S16SYS:
        return SampleFormat::S16;
    case AUDIO_S32SYS:
        return SampleFormat::S32;
    case AUDIO_F32SYS:
        return SampleFormat::F32;
    default:
        return std::nullopt;
    }
}

// Maps 0..1 to SDL_mixer's 0..128 and clamps the rest: 0.5 gives 64, 1.7 gives 128.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// Initialises SDL audio and opens the mixer; on failure everything is closed again and the
/// reason returned.
std::optional<std::string> TryOpen(const AudioSettings& settings, AudioFormat& opened)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return std::string(SDL_GetError());
    }
    const AudioFormat& want = settings.requested;
    // Any format the device prefers is fine as long as it is one we can convert clips to.
    int allowed = SDL_AUDIO_ALLOW_ANY_CHANGE;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (Mix_OpenAudioDevice(want.sampleRate, ToSdl(want.format), want.channels, settings.bufferFrames,
                                nullptr, allowed) != 0)
        {
            // Copied before SDL_QuitSubSystem, which could overwrite the error text.
            std::string reason = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return reason;
        }
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (auto ours = FromSdl(format))
        {
            opened = AudioFormat{rate, channels, *ours};
            return std::nullopt;
        }
        // An encoding we do not write: let SDL convert to the one asked for instead.
        Mix_CloseAudio();
        // Without the format flag SDL keeps the requested encoding, so the second attempt should
        // report one that FromSdl knows. Rate and channel count may still change.
        allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::string("the device offers no usable sample format");
}
} // namespace

struct MixerBackend::Chunk
{
    std::shared_ptr<const AudioClip> clip; ///< kept alive while the chunk may play
    std::vector<std::uint8_t> bytes;       ///< device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
    ~Chunk()
    {
        // Runs before the members are destroyed, so `bytes` is still there. SDL_mixer does not own
        // a quick-loaded buffer and frees just its own struct.
        if (chunk)
        {
            Mix_FreeChunk(chunk);
        }
    }
};

std::unique_ptr<MixerBackend> MixerBackend::Open(const AudioSettings& settings)
{
    QuietAlsa();
    AudioFormat opened;
    std::optional<std::string> failure = TryOpen(settings, opened);
    std::string firstFailure;
    if (failure && !settings.fallbackDriver.empty())
    {
        const char* current = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        firstFailure =
            (current && *current ? std::string(current) : std::string("default driver")) + ": " + *failure;
        // The override priority beats an SDL_AUDIODRIVER environment variable. The hint is reset
        // after the attempt, so it holds for this one open.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.fallbackDriver.c_str(), SDL_HINT_OVERRIDE);
        failure = TryOpen(settings, opened);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!failure)
        {
            Log(LogSeverity::Log, "no audio device (" + firstFailure + "); playing through the '" +
                                      settings.fallbackDriver + "' driver");
        }
    }
    if (failure)
    {
        Log(LogSeverity::Warning, "no audio device (" + (firstFailure.empty() ? "" : firstFailure + "; ") +
                                      settings.fallbackDriver + ": " + *failure + "); the game runs silent");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // At least two channels are asked for, so both groups can have one. With 8 channels and 10
    // wanted for loops, the clamp leaves 7 for loops and 1 for one-shots.
    const int channels = Mix_AllocateChannels(std::max(2, settings.mixChannels));
    const int loops = std::clamp(settings.loopChannels, 1, channels - 1);
    auto backend = std::make_unique<MixerBackend>(OpenKey{}, driver ? driver : "", opened, channels, loops);
    Log(LogSeverity::Log, "audio on '" + backend->m_driver + "': " + opened.Describe() + ", " +
                              std::to_string(channels) + " channels, " + std::to_string(loops) +
                              " kept for loops");
    return backend;
}

MixerBackend::MixerBackend(OpenKey, std::string driver, AudioFormat format, int channels, int loopChannels)
    : m_driver(std::move(driver)), m_format(format), m_channels(channels), m_loopChannels(loopChannels),
      m_owner(static_cast<std::size_t>(channels), 0)
{
    // Reserved channels are never picked for "any channel"; we pick ours by group.
    Mix_ReserveChannels(loopChannels);
    Mix_GroupChannels(0, loopChannels - 1, k_loopTag);
    Mix_GroupChannels(loopChannels, channels - 1, k_oneShotTag);
}

MixerBackend::~MixerBackend()
{
    // Halt first: the mixer thread must not read a chunk that is being freed.
    Mix_HaltChannel(-1);
    // Chunks go while the mixer is still open; left to the member's own destructor, Mix_FreeChunk
    // would run after Mix_CloseAudio.
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk, or converts the clip and caches it. The key is the clip's address,
// which stays unique because the chunk holds a reference to the clip. A failure is not cached, so
// a later call tries again, though it warns just once. `clip` must not be null.
MixerBackend::Chunk* MixerBackend::Load(const std::shared_ptr<const AudioClip>& clip)
{
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end())
    {
        return it->second.get();
    }
    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    chunk->bytes = ConvertClip(*clip, m_format);
    if (chunk->bytes.empty())
    {
        WarnOnce("convert:" + clip->Name(), "clip '" + clip->Name() + "' could not be converted to " +
                                                m_format.Describe() + "; it will not play");
        return nullptr;
    }
    // SDL_mixer plays straight from this buffer without copying, so `bytes` must not be resized
    // from here on. Moving the unique_ptr into the map leaves the buffer in place.
    chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
    if (!chunk->chunk)
    {
        WarnOnce("load:" + clip->Name(),
                 "clip '" + clip->Name() + "' could not be loaded: " + Mix_GetError());
        return nullptr;
    }
    Chunk* raw = chunk.get();
    m_chunks.emplace(clip.get(), std::move(chunk));
    return raw;
}

void MixerBackend::Preload(const std::shared_ptr<const AudioClip>& clip)
{
    if (clip)
    {
        Load(clip);
    }
}

// Picks a channel by group, or returns -1. A loop that finds its group full falls through to the
// one-shots, where it can later be displaced like them.
int MixerBackend::FreeChannel(bool loop)
{
    if (loop)
    {
        const int channel = Mix_GroupAvailable(k_loopTag);
        if (channel >= 0)
        {
            return channel;
        }
        WarnOnce("loops", "all " + std::to_string(m_loopChannels) +
                              " loop channels are busy; a loop shares the one-shot channels (raise "
                              "AudioSettings::loopChannels)");
    }
    int channel = Mix_GroupAvailable(k_oneShotTag);
    if (channel < 0)
    {
        channel = Mix_GroupOldest(k_oneShotTag);
        if (channel >= 0)
        {
            WarnOnce("oneshots", "all " + std::to_string(m_channels - m_loopChannels) +
                                     " one-shot channels are busy; the oldest sound gives way");
            Mix_HaltChannel(channel);
        }
    }
    return channel;
}

VoiceHandle MixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, double)
{
    // Loaded first, so a clip that cannot be converted does not cost a playing sound its channel.
    Chunk* chunk = Load(clip);
    if (!chunk)
    {
        return {};
    }
    const int channel = FreeChannel(loop);
    if (channel < 0)
    {
        WarnOnce("nochannel", "no mixer channel is free; clip '" + clip->Name() + "' is dropped");
        return {};
    }
    // Volume before play, so the first samples are already at the right level.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) != channel)
    {
        WarnOnce("play", "clip '" + clip->Name() + "' could not play on channel " + std::to_string(channel) +
                             ": " + Mix_GetError());
        return {};
    }
    // A new id per play makes old handles stale: after {3, 7} loses channel 3 to id 12, Owns({3,
    // 7}) is false.
    const std::uint64_t id = m_nextId++;
    m_owner[static_cast<std::size_t>(channel)] = id;
    return VoiceHandle{channel, id};
}

// The range tests must come before the index into m_owner. The result stays true for a one-shot
// that has ended by itself until its channel is reused, which is why IsPlaying also asks the
// mixer.
bool MixerBackend::Owns(VoiceHandle voice) const
{
    return voice && voice.channel >= 0 && voice.channel < m_channels &&
           m_owner[static_cast<std::size_t>(voice.channel)] == voice.id;
}

void MixerBackend::Stop(VoiceHandle voice)
{
    if (Owns(voice))
    {
        Mix_HaltChannel(voice.channel);
        m_owner[static_cast<std::size_t>(voice.channel)] = 0;
    }
}

void MixerBackend::SetVolume(VoiceHandle voice, float volume)
{
    if (Owns(voice))
    {
        Mix_Volume(voice.channel, MixVolume(volume));
    }
}

bool MixerBackend::IsPlaying(VoiceHandle voice, double) const
{
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

float MixerBackend::Volume(VoiceHandle voice) const
{
    // Passing -1 reads the volume without changing it. The 128 steps show in the result: 0.3 is
    // stored as 38 and read back as 0.296875.
    return Owns(voice) ? static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME : -1.0f;
}

void MixerBackend::WarnOnce(const std::string& key, const std::string& message)
{
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end())
    {
        return;
    }
    m_warned.push_back(key);
    Log(LogSeverity::Warning, message);
}

} // namespace engine
