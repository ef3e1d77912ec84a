#pragma once

#include "engine/audio/AudioFormat.h"

#include <cstddef>
#include <string>

namespace engine
{

/// Where the AudioSystem sends sound.
enum class AudioOutput
{
    /// An SDL_mixer device (windowed); falls back to SDL's dummy driver, then to Silent.
    Device,
    /// No device: sources keep their state and the system records what played (headless, tests).
    Silent,
};

/// Which back end is running.
enum class AudioBackendKind
{
    Mixer,
    Silent,
};

/// How the AudioSystem opens; defaults suit the game.
struct AudioSettings
{
    AudioOutput output = AudioOutput::Device;
    /// Asked of the device; the device may choose otherwise, clips are converted to what it chose.
    AudioFormat requested{48000, 2, SampleFormat::F32};
    /// Device buffer in sample frames (latency against underruns).
    int bufferFrames = 1024;
    /// Mixer channels in all, and how many of them are kept for loops (crowd, music) so that
    /// one-shots can never take them.
    int mixChannels = 32;
    int loopChannels = 8;
    /// SDL audio driver tried when the default one cannot open a device.
    std::string fallbackDriver = "dummy";
    /// Make the Synth's clips at start-up and put them in the system's library.
    bool synthesizeClips = true;
    /// With synthesizeClips: only the clips' lengths, no samples (nothing is synthesised). What a
    /// Silent output needs; a Device output ignores it and synthesises.
    bool clipLengthsOnly = false;
    int synthSampleRate = 44100;
    /// Most recent plays kept for History().
    std::size_t historyLimit = 512;
};

} // namespace engine
