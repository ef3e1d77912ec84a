/*
 * Advances the clocks once per frame and hands out fixed steps from an accumulator of scaled time.
 * BeginFrame fills it; the caller then repeats TakeFixedStep until it returns false, with
 * EndFixedStep after each step.
 */
#include "engine/core/Time.h"

#include "engine/log/Logger.h"

#include <algorithm>
#include <string>

namespace engine
{

namespace
{
// Steps are taken when the accumulator is within this of a whole step, so 1/120 s frames at
// a 0.01 s step do not lose a step to rounding.
constexpr double k_stepEpsilon = 1e-9;
} // namespace

void Time::SetFixedDeltaTime(float seconds)
{
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0f))
    {
        Logger::Default().Write(LogSeverity::Warning, "Time: fixed step length must be positive, got " +
                                                          std::to_string(seconds) + "; keeping " +
                                                          std::to_string(m_fixedDeltaTime));
        return;
    }
    m_fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f))
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "Time: time scale must be 0 or more, got " + std::to_string(scale));
        return;
    }
    m_timeScale = scale;
}

void Time::BeginFrame(double unscaledDeltaTime)
{
    unscaledDeltaTime = std::max(0.0, unscaledDeltaTime);
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDeltaTime;
    m_unscaledTime += unscaledDeltaTime;
    // The cap applies before the scale: a 2 s stall at scale 1 adds 1/3 s, which is 33 steps of
    // 0.01 s.
    m_deltaTime = std::min(unscaledDeltaTime, k_maximumDeltaTime) * m_timeScale;
    m_time += m_deltaTime;
    m_accumulator += m_deltaTime;
}

bool Time::TakeFixedStep()
{
    if (m_timeScale <= 0.0 || m_accumulator + k_stepEpsilon < m_fixedDeltaTime)
    {
        return false;
    }
    // Clamped because a step taken within the epsilon could leave a tiny negative remainder.
    m_accumulator = std::max(0.0, m_accumulator - m_fixedDeltaTime);
    m_fixedTime += m_fixedDeltaTime;
    ++m_fixedStepCount;
    m_inFixedStep = true;
    return true;
}

} // namespace engine
