/*
 * Places, scales and fades a shadow sprite each frame from its body's position. The work is in
 * LateUpdate, after the Update calls of the frame, so it reads where they left the body.
 */
#include "game/match/level/LevelView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace game
{

namespace
{
// A body this high (m) above its ground contact leaves the faintest, smallest shadow.
constexpr float k_shadowFadeHeight = 18.0f;
constexpr float k_shadowMinimum = 0.35f;
constexpr float k_shadowAlpha = 0.55f;
} // namespace

void GroundShadow::LateUpdate()
{
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Rigidbody2D* body = m_body.Get();
    if (!sprite)
    {
        return;
    }
    // Decided anew each frame, so the shadow returns when its body is activated again.
    const bool shown = body && body->gameObject().ActiveInHierarchy();
    sprite->SetEnabled(shown);
    if (!shown)
    {
        return;
    }
    const engine::Vec2 at = body->Position();
    const float height = std::max(0.0f, at.y - m_groundY);
    // At 9 m the share is 0.5, giving half size and alpha 0.275; from 11.7 m up it stays at 0.35.
    const float share = std::clamp(1.0f - height / k_shadowFadeHeight, k_shadowMinimum, 1.0f);
    transform().SetPosition({at.x, m_groundY});
    transform().SetLocalScale({share, share});
    sprite->color.a = k_shadowAlpha * share;
}

} // namespace game
