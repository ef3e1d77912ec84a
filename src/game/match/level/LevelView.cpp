#include "game/match/level/LevelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Scripts.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/player/PlayerMovement.h"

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

void PitchView::Awake()
{
    m_camera = gameObject().GetComponent<engine::Camera>();
    Fit();
}

void PitchView::LateUpdate()
{
    Fit();
}

void PitchView::Fit()
{
    if (!m_camera)
    {
        return;
    }
    const float halfWidth = 0.5f * (m_pitch.rightEdgeX - m_pitch.leftEdgeX);
    const float halfHeight = halfWidth / std::max(m_camera->Aspect(), 0.1f);
    if (halfHeight != m_camera->OrthographicSize())
    {
        m_camera->SetOrthographicSize(halfHeight);
    }
    const float bottom = m_pitch.groundTopY - k_grassBelowGround;
    transform().SetPosition({0.5f * (m_pitch.leftEdgeX + m_pitch.rightEdgeX), bottom + halfHeight});
}

void GroundShadow::LateUpdate()
{
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    engine::Rigidbody2D* body = m_body.Get();
    if (!sprite)
    {
        return;
    }
    const bool shown = body && body->gameObject().ActiveInHierarchy();
    sprite->SetEnabled(shown);
    if (!shown)
    {
        return;
    }
    const engine::Vec2 at = body->Position();
    const float height = std::max(0.0f, at.y - m_groundY);
    const float share = std::clamp(1.0f - height / k_shadowFadeHeight, k_shadowMinimum, 1.0f);
    transform().SetPosition({at.x, m_groundY});
    transform().SetLocalScale({share, share});
    sprite->color.a = k_shadowAlpha * share;
}

void LevelAutoStart::Start()
{
    auto* hub = world().FindObjectOfType<Scripts>(true);
    if (hub && hub->pMov && !hub->pMov->startGame)
    {
        world().time().SetTimeScale(1.0f);
        hub->pMov->startGame = true;
    }
    SetEnabled(false);
}

} // namespace game
