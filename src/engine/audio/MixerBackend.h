#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSettings.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

/// SDL_mixer output. Loops get channels of their own (reserved, in one group) so that a burst of
/// one-shots can never cut the crowd or the music; one-shots share the rest and, when all are
/// busy, the oldest one-shot gives way. Only the mixer's own thread touches the audio; nothing
/// of the game runs there.
class MixerBackend : public AudioBackend
{
public:
    /// Opens the default driver, else `settings.fallbackDriver`; null (and one log line) when
    /// neither can open a device.
    static std::unique_ptr<MixerBackend> Open(const AudioSettings& settings);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    AudioBackendKind Kind() const override { return AudioBackendKind::Mixer; }
    std::string Driver() const override { return m_driver; }
    AudioFormat Format() const override { return m_format; }
    void Preload(const std::shared_ptr<const AudioClip>& clip) override;
    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                     double now) override;
    void Stop(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice, double now) const override;
    float Volume(VoiceHandle voice) const override;

private:
    struct OpenKey
    {
        explicit OpenKey() = default;
    };

public:
    /// Only Open() can make one: it has opened the device first.
    MixerBackend(OpenKey, std::string driver, AudioFormat format, int channels, int loopChannels);

private:
    struct Chunk;
    Chunk* Load(const std::shared_ptr<const AudioClip>& clip);
    bool Owns(VoiceHandle voice) const;
    int FreeChannel(bool loop);
    void WarnOnce(const std::string& key, const std::string& message);

    std::string m_driver;
    AudioFormat m_format;
    int m_channels;
    int m_loopChannels;
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> m_chunks;
    std::vector<std::uint64_t> m_owner; ///< voice id per channel, 0 when ours no longer
    std::uint64_t m_nextId = 1;
    std::vector<std::string> m_warned;
};

} // namespace engine
