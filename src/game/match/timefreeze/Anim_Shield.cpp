/*
 * Plays a short flash of a bubble sprite from elapsed time alone. EnableShield restarts the clock,
 * Update advances it, and Apply derives scale and opacity from it until the time runs out and
 * DisableShield resets everything.
 */
#include "game/match/timefreeze/Anim_Shield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game
{

namespace
{
// The bubble pops from this share of its size to full size in k_pop s, flickers, then fades.
constexpr float k_popFrom = 0.6f;
constexpr float k_pop = 0.12f;
constexpr float k_fadeFrom = 0.6f;
constexpr float k_flickerRate = 14.0f;
} // namespace

Anim_Shield::Anim_Shield(engine::SpriteRenderer* bubble) : sprite(bubble)
{
    if (!sprite)
    {
        throw std::invalid_argument("Anim_Shield needs the bubble's sprite: the level builder must hand it");
    }
}

void Anim_Shield::Awake()
{
    // Must be read before DisableShield, which writes m_scale back to the sprite and would
    // otherwise replace its size with the default 1, 1.
    m_scale = sprite->transform().LocalScale();
    DisableShield();
}

void Anim_Shield::EnableShield()
{
    m_showing = true;
    m_time = 0.0f;
    Apply();
}

void Anim_Shield::DisableShield()
{
    m_showing = false;
    m_time = 0.0f;
    sprite->transform().SetLocalScale(m_scale);
    sprite->SetEnabled(false);
}

void Anim_Shield::Update()
{
    if (!m_showing)
    {
        return;
    }
    m_time += time().DeltaTime();
    if (m_time >= k_flashTime)
    {
        DisableShield();
        return;
    }
    Apply();
}

void Anim_Shield::Apply()
{
    sprite->SetEnabled(true);
    const float pop = std::min(m_time / k_pop, 1.0f);
    // At 0.06 s pop is 0.5, so the scale is 0.6 + 0.4 * 0.5 = 0.8 of full size.
    sprite->transform().SetLocalScale(m_scale * (k_popFrom + (1.0f - k_popFrom) * pop));
    // Full until 0.6 s, then linear down to zero at k_flashTime: 0.8 s gives 0.5.
    const float fade = m_time < k_fadeFrom ? 1.0f : 1.0f - (m_time - k_fadeFrom) / (k_flashTime - k_fadeFrom);
    const float flicker = 0.8f + 0.2f * std::cos(m_time * k_flickerRate * 6.2831853f);
    sprite->color = {1.0f, 1.0f, 1.0f, std::clamp(fade * flicker, 0.0f, 1.0f)};
}

} // namespace game
