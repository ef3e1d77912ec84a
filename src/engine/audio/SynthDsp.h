#pragma once

// Small signal-processing pieces the synthesiser builds its clips from. Mono float buffers.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::dsp
{

constexpr float k_twoPi = 6.28318530717958647692f;

/// White noise in -1..1 from a fixed seed (xorshift32), so every run makes the same clip.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [0, 1).
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t m_state;
};

/// Second-order filter (RBJ cookbook forms); frequencies in Hz.
class Biquad
{
public:
    static Biquad Lowpass(float freq, float q, float sampleRate)
    {
        return Make(Kind::Lowpass, freq, q, sampleRate);
    }
    static Biquad Highpass(float freq, float q, float sampleRate)
    {
        return Make(Kind::Highpass, freq, q, sampleRate);
    }
    /// Band-pass with 0 dB peak gain.
    static Biquad Bandpass(float freq, float q, float sampleRate)
    {
        return Make(Kind::Bandpass, freq, q, sampleRate);
    }

    /// Takes `other`'s tuning and keeps this filter's memory, so a glide has no clicks.
    void Retune(const Biquad& other)
    {
        m_b0 = other.m_b0;
        m_b1 = other.m_b1;
        m_b2 = other.m_b2;
        m_a1 = other.m_a1;
        m_a2 = other.m_a2;
    }

    float Process(float x)
    {
        const float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    enum class Kind
    {
        Lowpass,
        Highpass,
        Bandpass,
    };
    static Biquad Make(Kind kind, float freq, float q, float sampleRate)
    {
        const float w = k_twoPi * std::min(freq, 0.45f * sampleRate) / sampleRate;
        const float cw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        float b0 = 0;
        float b1 = 0;
        float b2 = 0;
        switch (kind)
        {
        case Kind::Lowpass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            break;
        case Kind::Highpass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            break;
        case Kind::Bandpass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        }
        const float a0 = 1 + alpha;
        Biquad f;
        f.m_b0 = b0 / a0;
        f.m_b1 = b1 / a0;
        f.m_b2 = b2 / a0;
        f.m_a1 = -2 * cw / a0;
        f.m_a2 = (1 - alpha) / a0;
        return f;
    }

    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// First-order low-pass; `freq` in Hz.
class OnePole
{
public:
    OnePole(float freq, float sampleRate) : m_a(1.0f - std::exp(-k_twoPi * freq / sampleRate)) {}
    float Process(float x) { return m_z += m_a * (x - m_z); }

private:
    float m_a;
    float m_z = 0.0f;
};

/// Linear rise over `attack` seconds, then 1; `t` in seconds.
inline float Attack(float t, float attack)
{
    return attack <= 0.0f ? 1.0f : std::clamp(t / attack, 0.0f, 1.0f);
}

/// Rise over `attack`, hold, fall to 0 over the last `release` seconds of `length`.
inline float AttackRelease(float t, float length, float attack, float release)
{
    const float down = release <= 0.0f ? 1.0f : std::clamp((length - t) / release, 0.0f, 1.0f);
    return Attack(t, attack) * down;
}

/// 0..1 with zero slope at both ends.
inline float SmoothStep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

/// Scales the buffer so that its largest absolute sample is `peak`.
inline void Normalize(std::vector<float>& buffer, float peak)
{
    float largest = 0.0f;
    for (float s : buffer)
    {
        largest = std::max(largest, std::abs(s));
    }
    if (largest <= 0.0f)
    {
        return;
    }
    const float gain = peak / largest;
    for (float& s : buffer)
    {
        s *= gain;
    }
}

/// Makes `raw` (loopLength + tail samples) loop seamlessly: its tail is cross-faded into its head
/// with equal-power weights, so the last sample runs straight on into the first. Returns
/// loopLength samples.
inline std::vector<float> CrossfadeLoop(const std::vector<float>& raw, std::size_t loopLength)
{
    const std::size_t tail = raw.size() - loopLength;
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loopLength));
    for (std::size_t i = 0; i < tail && i < loopLength; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(tail);
        const float in = std::sin(0.5f * 3.14159265f * x);
        const float outWeight = std::cos(0.5f * 3.14159265f * x);
        out[i] = raw[i] * in + raw[loopLength + i] * outWeight;
    }
    return out;
}

} // namespace engine::dsp
