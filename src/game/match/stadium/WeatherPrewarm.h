#pragma once

#include "engine/core/Behaviour.h"

namespace game
{

/// Fills the sky with the rain or snow of the particle effect on its object the first time the
/// weather is shown, so that a match does not open under a front of drops still on their way down.
class WeatherPrewarm final : public engine::Behaviour
{
public:
    /// Simulation step of the prewarm, s.
    static constexpr float k_step = 0.05f;

    /// `seconds`: how long the weather seems to have been falling already.
    explicit WeatherPrewarm(float seconds) : m_seconds(seconds) {}

    void OnEnable() override;
    bool Prewarmed() const { return m_done; }

private:
    float m_seconds;
    bool m_done = false;
};

} // namespace game
