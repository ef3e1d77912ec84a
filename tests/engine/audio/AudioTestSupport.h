/*
 * Gives audio tests generated clips, so no sound file is needed, and environment variables that
 * are put back when a scope ends. Tone builds an immutable clip to hand to a source, and a
 * ScopedEnv kept on the stack or in a fixture covers the code that reads the variable.
 */
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace audio_test
{

/// A sine tone of `seconds`, mono.
inline std::shared_ptr<const engine::AudioClip> Tone(std::string name, double seconds, int rate = 44100)
{
    // The cast drops a partial frame; 3.0 s at 44100 Hz gives 132300 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / static_cast<float>(rate));
    }
    return std::make_shared<const engine::AudioClip>(std::move(name), rate, 1, std::move(samples));
}

/// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied before setenv, which may invalidate the pointer that getenv returned.
            m_old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable did not exist, which is not the same as having been
        // set to an empty string.
        if (m_old)
        {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        }
        else
        {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace audio_test
