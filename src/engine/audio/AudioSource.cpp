/*
 * Holds a source's settings and passes its calls to the world's AudioSystem, which keeps the
 * playing state. Starting a sound goes through ReadyToPlay, which finds the system if need be and
 * logs misuse once; stopping and querying use the system only if it was found before. Setters
 * store the value first and then tell the system, which reads it back from the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <algorithm>

namespace engine
{

namespace
{
enum WarnBit : unsigned
{
    k_warnNoSystem = 1u << 0,
    k_warnDisabled = 1u << 1,
    k_warnNoClip = 1u << 2,
    k_warnUnknownClip = 1u << 3,
};
} // namespace

AudioSource::~AudioSource()
{
    if (m_system)
    {
        m_system->Unregister(*this);
    }
}

// Looks the service up on first need and registers the source with it. A null result is not
// remembered, so a system set later is still found, as is a new one after DetachSystem.
AudioSystem* AudioSource::System()
{
    if (!m_system)
    {
        m_system = world().Service<AudioSystem>();
        if (m_system)
        {
            m_system->Register(*this);
        }
    }
    return m_system;
}

// The flags last for the source's lifetime and are kept by bit, not by text: a source that warned
// of a missing system in Awake stays quiet about it in Play().
void AudioSource::WarnOnce(unsigned bit, const std::string& message)
{
    if ((m_warned & bit) != 0)
    {
        return;
    }
    m_warned |= bit;
    Logger::Default().Write(LogSeverity::Warning, "Audio",
                            "AudioSource on '" + gameObject().Name() + "': " + message);
}

void AudioSource::Awake()
{
    if (!System())
    {
        WarnOnce(k_warnNoSystem, "no AudioSystem service; create one and register it with "
                                 "world.SetService<AudioSystem>() before the sources");
        return;
    }
    if (!m_clip && !m_clipName.empty())
    {
        SetClip(std::string_view(m_clipName));
    }
}

void AudioSource::OnEnable()
{
    if (m_playOnAwake)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    // This also cancels a delayed start, so enabling the source again does not bring it back.
    if (m_system)
    {
        m_system->Stop(*this);
    }
}

void AudioSource::OnComponentDestroy()
{
    if (m_system)
    {
        m_system->Unregister(*this);
        // With the pointer cleared, the destructor does not unregister a second time.
        m_system = nullptr;
    }
}

// A sound already playing is not touched, because the system holds its own reference to that clip.
// A null clip clears the name too, leaving Awake nothing to look up.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    m_clip = std::move(clip);
    m_clipName = m_clip ? m_clip->Name() : std::string();
}

void AudioSource::SetClip(std::string_view clipName)
{
    m_clipName = std::string(clipName);
    AudioSystem* system = System();
    if (!system)
    {
        return; // resolved in Awake
    }
    auto clip = system->Clips().Find(clipName);
    if (!clip)
    {
        WarnOnce(k_warnUnknownClip, "no clip named '" + m_clipName +
                                        "' in the library; there are: " + system->Clips().NameList());
        return;
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_system)
    {
        m_system->ApplyVolume(*this);
    }
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    if (m_system)
    {
        m_system->ApplyVolume(*this);
    }
}

void AudioSource::SetGroup(AudioGroup group)
{
    m_group = group;
    if (m_system)
    {
        m_system->ApplyVolume(*this);
    }
}

// Only the first failing check is reported. On true, m_system and m_clip are both set, and Play()
// and PlayDelayed() rely on that when they use m_system unchecked.
bool AudioSource::ReadyToPlay(const char* call)
{
    if (!IsActiveAndEnabled())
    {
        WarnOnce(k_warnDisabled,
                 std::string(call) +
                     " on a disabled source or an inactive object does nothing; enable it first");
        return false;
    }
    if (!System())
    {
        WarnOnce(k_warnNoSystem, std::string(call) +
                                     " without an AudioSystem service does nothing; register one "
                                     "with world.SetService<AudioSystem>()");
        return false;
    }
    if (!m_clip)
    {
        WarnOnce(k_warnNoClip,
                 std::string(call) + " without a clip does nothing; give it one with SetClip()");
        return false;
    }
    return true;
}

void AudioSource::Play()
{
    if (ReadyToPlay("Play()"))
    {
        m_system->Play(*this);
    }
}

void AudioSource::PlayDelayed(float seconds)
{
    if (ReadyToPlay("PlayDelayed()"))
    {
        m_system->PlayDelayed(*this, seconds);
    }
}

void AudioSource::Stop()
{
    if (m_system)
    {
        m_system->Stop(*this);
    }
}

bool AudioSource::IsPlaying() const
{
    return m_system && m_system->IsPlaying(*this);
}

bool AudioSource::IsPending() const
{
    return m_system && m_system->IsPending(*this);
}

float AudioSource::PlaybackTime() const
{
    return m_system ? static_cast<float>(m_system->PlaybackTime(*this)) : 0.0f;
}

int AudioSource::Channel() const
{
    return m_system ? m_system->Channel(*this) : -1;
}

} // namespace engine
