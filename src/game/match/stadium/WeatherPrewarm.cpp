/*
 * Runs a particle effect ahead in fixed steps when its object is first enabled.
 */
#include "game/match/stadium/WeatherPrewarm.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game
{

void WeatherPrewarm::OnEnable()
{
    auto* effect = gameObject().GetComponent<engine::ParticleSystem>();
    if (m_done || !effect)
    {
        return;
    }
    // Latched only when an effect exists; without one, a later enable tries again.
    m_done = true;
    effect->Play();
    for (float t = 0.0f; t < m_seconds; t += k_step)
    {
        effect->Simulate(k_step);
    }
}

} // namespace game
