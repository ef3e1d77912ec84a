#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"

#include <string>
#include <vector>

namespace engine
{

/// Makes the game's sounds in memory, mono at one sample rate; no sound files. Every clip is
/// deterministic (fixed noise seeds) and peak-normalised, with the crowd beds quieter than the
/// whistles so that the crowd never masks them. The loops (crowds, menu music) join seamlessly.
class Synth
{
public:
    static constexpr int k_defaultSampleRate = 44100;

    /// `sampleRate` in Hz, at least 8000.
    explicit Synth(int sampleRate = k_defaultSampleRate);

    /// Names of the clips BuildLibrary() makes, in its order.
    static const std::vector<std::string>& ClipNames();
    /// Every clip of ClipNames().
    ClipLibrary BuildLibrary() const;
    /// BuildLibrary() at `sampleRate`, made once per process and shared afterwards (the clips
    /// are immutable), so that every Application of a test run does not synthesise anew.
    /// `built` is set to whether this call made it. Thread-safe.
    static ClipLibrary SharedLibrary(int sampleRate, bool* built = nullptr);
    /// Every clip of ClipNames() as AudioClip::LengthOnly, exactly as long as BuildLibrary()'s,
    /// made without synthesising anything.
    ClipLibrary BuildLengthOnlyLibrary() const;
    /// Sample frames of the clip `name` as Make(name) makes it; throws as Make does.
    std::size_t FrameCountOf(const std::string& name) const;
    /// One clip by its name; throws std::invalid_argument for a name not in ClipNames().
    AudioClip Make(const std::string& name) const;

    AudioClip WhistleShort() const;
    AudioClip WhistleLong() const;
    AudioClip Kick() const;
    AudioClip Touch() const;
    /// Crowd bed `flavour` 1 to 3: a murmur, a lively crowd, a chanting crowd.
    AudioClip Crowd(int flavour) const;
    AudioClip Tick() const;
    AudioClip BonusTaken() const;
    AudioClip BonusBlocked() const;
    AudioClip Lightning() const;
    AudioClip SlowMotionIn() const;
    AudioClip SlowMotionOut() const;
    AudioClip Money() const;
    AudioClip Click() const;
    AudioClip GoalCheer() const;
    AudioClip MenuMusic() const;

private:
    AudioClip Whistle(std::string name, float seconds) const;
    AudioClip Thump(std::string name, float seconds, float baseHz, float dropHz, float bodyDecay,
                    float clickHz, float clickLevel, float peak) const;
    AudioClip Sweep(std::string name, float fromHz, float toHz) const;
    std::size_t Frames(float seconds) const;
    float Seconds(std::size_t frame) const { return static_cast<float>(frame) / static_cast<float>(m_rate); }

    int m_rate;
};

} // namespace engine
