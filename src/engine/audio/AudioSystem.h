#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/FrameSystem.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine
{

class AudioBackend;
class World;

/// One start of a clip, as the system saw it; for tests and diagnostics.
struct AudioPlayRecord
{
    std::string clip;
    std::string object;  ///< name of the source's object
    float volume = 1.0f; ///< at the start
    bool muted = false;  ///< at the start
    bool loop = false;
    double startTime = 0.0;         ///< scaled game seconds (Time::FrameTime) at the start
    double startRealTime = 0.0;     ///< unscaled seconds at the start
    std::optional<double> stopTime; ///< scaled seconds when stopped or ended; empty while it plays
    int channel = -1;               ///< mixer channel; -1 when silent
};

/// Plays AudioSources through SDL_mixer, or silently (headless, tests) with the same observable
/// source state. Owns the clip library (the Synth's clips unless settings say otherwise).
/// Created by the Application and registered with `world.AddSystem` and
/// `world.SetService<AudioSystem>`; the World must outlive it. Main thread only.
class AudioSystem : public FrameSystem
{
public:
    /// Opens the output `settings` ask for (falling back as AudioSettings describes) and, unless
    /// switched off, synthesises the clip library and prepares it for the device.
    explicit AudioSystem(World& world, AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackendKind Backend() const;
    /// The SDL driver playing ("alsa", "pulseaudio", "dummy"); empty when silent.
    std::string Driver() const;
    /// The format clips are converted to: the device's, or the requested one when silent.
    AudioFormat DeviceFormat() const;

    ClipLibrary& Clips() { return m_clips; }
    const ClipLibrary& Clips() const { return m_clips; }
    /// Converts every library clip for the device now, so that no first play stalls.
    void PreloadLibrary();
    /// Seconds the start-up synthesis took (0 when switched off or made by an earlier system).
    double SynthesisSeconds() const { return m_synthesisSeconds; }

    /// The most recent plays, oldest first (at most settings.historyLimit).
    const std::deque<AudioPlayRecord>& History() const { return m_history; }
    void ClearHistory();
    /// Sources sounding now.
    std::size_t PlayingCount() const;

    /// Starts delayed plays that are due and notices sounds that ended.
    void OnFrameEnd() override;

    // The AudioSource calls below are made by AudioSource itself; game code uses the source's.
    /// Starts tracking `source` (not owned); it must Unregister before it dies.
    void Register(AudioSource& source);
    /// Stops its sound and forgets it.
    void Unregister(AudioSource& source);
    /// Starts the source's clip now at its volume, mute and loop, stopping what it played.
    void Play(AudioSource& source);
    /// Starts `source` once `delaySeconds` of scaled game time have passed.
    void PlayDelayed(AudioSource& source, double delaySeconds);
    /// Stops the sound and cancels a pending start.
    void Stop(AudioSource& source);
    /// Sends the source's volume and mute to the sound playing now.
    void ApplyVolume(AudioSource& source);
    /// Sounding, or waiting for a delayed start.
    bool IsPlaying(const AudioSource& source) const;
    bool IsPending(const AudioSource& source) const;
    /// Seconds into the clip on the real clock (wrapping when looping); 0 when not sounding.
    double PlaybackTime(const AudioSource& source) const;
    /// Channel of the playing sound, -1 when silent or not playing.
    int Channel(const AudioSource& source) const;
    /// The volume the back end plays the source's sound at now (0 when muted); -1 when not sounding.
    float OutputVolume(const AudioSource& source) const;
    /// Scales every sound's output, 0 (silent) to 1 (as the sources say), at once and for sounds
    /// started later; the sources' own volumes stay as they are. The desktop mutes with it while
    /// the window has no focus.
    void SetMasterGain(float gain);
    float MasterGain() const { return m_masterGain; }
    /// Scales the sounds of one group (the player's music and effects volumes), 0 to 1, at once
    /// and for sounds started later; multiplies with the master gain.
    void SetGroupGain(AudioGroup group, float gain);
    float GroupGain(AudioGroup group) const { return m_groupGain[static_cast<std::size_t>(group)]; }

private:
    struct Playback;
    Playback* Find(const AudioSource& source);
    const Playback* Find(const AudioSource& source) const;
    void StartNow(AudioSource& source, Playback& playback);
    void Finish(Playback& playback);
    AudioPlayRecord* Record(std::uint64_t sequence);
    double Now() const;
    double RealNow() const;

    World& m_world;
    AudioSettings m_settings;
    std::unique_ptr<AudioBackend> m_backend;
    ClipLibrary m_clips;
    double m_synthesisSeconds = 0.0;
    std::unordered_map<const AudioSource*, std::unique_ptr<Playback>> m_sources;
    std::deque<AudioPlayRecord> m_history;
    std::uint64_t m_firstSequence = 1; ///< sequence number of m_history.front()
    float m_masterGain = 1.0f;
    std::array<float, 2> m_groupGain{1.0f, 1.0f}; ///< by AudioGroup
    float Gain(const AudioSource& source) const;
};

} // namespace engine
