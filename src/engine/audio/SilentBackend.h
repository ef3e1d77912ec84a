#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace engine
{

/// Plays nothing, but keeps each voice "playing" for its clip's length (forever when looping),
/// so sources behave as they would with a device.
class SilentBackend : public AudioBackend
{
public:
    explicit SilentBackend(AudioFormat format) : m_format(format) {}

    AudioBackendKind Kind() const override { return AudioBackendKind::Silent; }
    std::string Driver() const override { return {}; }
    AudioFormat Format() const override { return m_format; }
    void Preload(const std::shared_ptr<const AudioClip>&) override {}
    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                     double now) override;
    void Stop(VoiceHandle voice) override { m_voices.erase(voice.id); }
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice, double now) const override;
    float Volume(VoiceHandle voice) const override;

private:
    struct Voice
    {
        double start;
        double length;
        bool loop;
        float volume;
    };
    AudioFormat m_format;
    std::unordered_map<std::uint64_t, Voice> m_voices;
    std::uint64_t m_nextId = 1;
};

} // namespace engine
