#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class AudioSystem;

/// Which volume of the player's settings a source follows (AudioSystem::SetGroupGain).
enum class AudioGroup
{
    Effects,
    Music,
};

/// Plays one clip at a time on its object. Needs the world's AudioSystem service (found in
/// Awake). A disabled source, or one on an inactive object, does not play; disabling a
/// playing source stops it. Main thread only.
class AudioSource : public Behaviour
{
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : m_clip(std::move(clip)) {}
    /// A clip of the system's library by name, looked up in Awake.
    explicit AudioSource(std::string clipName) : m_clipName(std::move(clipName)) {}
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    /// Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// A clip of the system's library by name; logs the names there are when none matches.
    void SetClip(std::string_view clipName);

    /// 0 to 1 (values outside are clamped); applies to the sound playing now.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// A muted source plays on at volume 0 (its time runs); applies now.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    /// Repeat the clip until stopped; takes effect at the next Play.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// Effects unless set; applies to the sound playing now.
    AudioGroup Group() const { return m_group; }
    void SetGroup(AudioGroup group);
    /// Play each time the source becomes enabled on an active object.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Starts the clip from its beginning, restarting it when it plays already.
    void Play();
    /// Starts the clip once `seconds` of scaled game time have passed (never while the time
    /// scale is 0); replaces an earlier pending start.
    void PlayDelayed(float seconds);
    /// Stops the sound and cancels a pending start.
    void Stop();
    /// True while the clip sounds, and while a delayed start is pending.
    bool IsPlaying() const;
    /// True while a delayed start waits.
    bool IsPending() const;
    /// Seconds into the clip (wrapping when looping); 0 when not sounding.
    float PlaybackTime() const;
    /// The mixer channel it sounds on; -1 when silent or not sounding.
    int Channel() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;

    /// Called by the AudioSystem when it goes away before the source.
    void DetachSystem() { m_system = nullptr; }

private:
    bool ReadyToPlay(const char* call);
    void WarnOnce(unsigned bit, const std::string& message);
    AudioSystem* System();

    std::shared_ptr<const AudioClip> m_clip;
    std::string m_clipName;
    AudioSystem* m_system = nullptr;
    float m_volume = 1.0f;
    bool m_mute = false;
    AudioGroup m_group = AudioGroup::Effects;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_registered = false;
    unsigned m_warned = 0; ///< one bit per kind of misuse already logged
};

} // namespace engine
