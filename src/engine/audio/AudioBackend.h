#pragma once

// The verbs every output back end offers the AudioSystem. Internal to the audio folder.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

/// One sound playing in a back end; stale once the back end gave its channel to another sound.
struct VoiceHandle
{
    int channel = -1; ///< mixer channel; -1 in the silent back end
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind Kind() const = 0;
    /// The SDL driver in use ("alsa", "dummy"), empty when silent.
    virtual std::string Driver() const = 0;
    virtual AudioFormat Format() const = 0;
    /// Converts and keeps `clip` for playing; done on first play otherwise.
    virtual void Preload(const std::shared_ptr<const AudioClip>& clip) = 0;
    /// Starts `clip` at `volume` (0..1), forever when `loop`. `now` is the real clock in seconds.
    /// Returns a null handle (and has logged why) when it cannot play.
    virtual VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                             double now) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual bool IsPlaying(VoiceHandle voice, double now) const = 0;
    /// The volume the voice plays at now (0..1); -1 when the handle is stale.
    virtual float Volume(VoiceHandle voice) const = 0;
};

} // namespace engine
