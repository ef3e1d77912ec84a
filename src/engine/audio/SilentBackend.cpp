/*
 * Keeps time for voices without a device: Play records start and length, and IsPlaying compares
 * them with the caller's `now`, so both need the same clock.
 */
#include "engine/audio/SilentBackend.h"

namespace engine
{

VoiceHandle SilentBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                double now)
{
    const std::uint64_t id = m_nextId++;
    m_voices[id] = Voice{now, clip->Length(), loop, volume};
    // Channel -1 means no mixer channel; lookups go by id.
    return VoiceHandle{-1, id};
}

bool SilentBackend::IsPlaying(VoiceHandle voice, double now) const
{
    auto it = m_voices.find(voice.id);
    if (it == m_voices.end())
    {
        return false;
    }
    // A 2 s voice started at 10 has ended at exactly 12.
    return it->second.loop || now - it->second.start < it->second.length;
}

void SilentBackend::SetVolume(VoiceHandle voice, float volume)
{
    if (auto it = m_voices.find(voice.id); it != m_voices.end())
    {
        it->second.volume = volume;
    }
}

float SilentBackend::Volume(VoiceHandle voice) const
{
    auto it = m_voices.find(voice.id);
    return it == m_voices.end() ? -1.0f : it->second.volume;
}

} // namespace engine
