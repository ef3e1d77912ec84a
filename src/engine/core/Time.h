#pragma once

#include <cstdint>

namespace engine
{

/// The engine's clocks, in seconds. Scaled clocks follow the time scale; unscaled ones do not.
/// Inside a fixed step, DeltaTime() and TimeSinceStart() read the step's length and the fixed
/// clock, so per-step code can use the same calls as per-frame code.
class Time
{
public:
    /// Longest frame the scaled clocks consume, so a stall cannot start a spiral of fixed steps.
    static constexpr double k_maximumDeltaTime = 1.0 / 3.0;
    static constexpr float k_defaultFixedDeltaTime = 0.01f;
    static constexpr int k_defaultTargetFrameRate = 120;

    float DeltaTime() const { return static_cast<float>(m_inFixedStep ? m_fixedDeltaTime : m_deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDeltaTime); }
    float TimeSinceStart() const { return static_cast<float>(m_inFixedStep ? m_fixedTime : m_time); }
    /// Scaled time at the start of this frame, also inside a fixed step.
    double FrameTime() const { return m_time; }
    float UnscaledTime() const { return static_cast<float>(m_unscaledTime); }
    double UnscaledTimePrecise() const { return m_unscaledTime; }
    float TimeSinceLevelLoad() const { return static_cast<float>(m_time - m_levelLoadTime); }

    float FixedDeltaTime() const { return static_cast<float>(m_fixedDeltaTime); }
    /// Sets the fixed step length in seconds; takes effect from the next step. Values <= 0 are refused.
    void SetFixedDeltaTime(float seconds);
    float FixedTime() const { return static_cast<float>(m_fixedTime); }
    double FixedTimePrecise() const { return m_fixedTime; }
    std::uint64_t FixedStepCount() const { return m_fixedStepCount; }

    float TimeScale() const { return static_cast<float>(m_timeScale); }
    /// 0 stops the fixed steps and the scaled clocks; negative values are refused.
    void SetTimeScale(float scale);

    std::uint64_t FrameCount() const { return m_frameCount; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    bool InFixedStep() const { return m_inFixedStep; }

    // Driven by the World.
    void BeginFrame(double unscaledDeltaTime);
    bool TakeFixedStep();
    void EndFixedStep() { m_inFixedStep = false; }
    /// A new scene starts its fixed steps afresh: how much of a step the old scene left over
    /// depends on its history, and would make a level play differently from one load to the next.
    void MarkLevelLoaded()
    {
        m_levelLoadTime = m_time;
        m_accumulator = 0.0;
    }

private:
    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_levelLoadTime = 0.0;
    double m_fixedDeltaTime = k_defaultFixedDeltaTime;
    double m_fixedTime = 0.0;
    double m_accumulator = 0.0;
    double m_timeScale = 1.0;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fixedStepCount = 0;
    int m_targetFrameRate = k_defaultTargetFrameRate;
    bool m_inFixedStep = false;
};

} // namespace engine
