/*
 * Looks up the level's other behaviours for the camera, going through the hub afresh on every call
 * and storing no pointer but the hub. A behaviour that joins the hub after the camera was made is
 * therefore found by the next call.
 */
#include "game/match/camera/CameraLinks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallFireTrail.h"
#include "game/match/ball/BallScript.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/stadium/RainManager.h"

namespace game
{

engine::Rigidbody2D* CameraLinks::PlayerBody() const
{
    const PlayerMovement* player = m_hub ? m_hub->pMov : nullptr;
    if (!player)
    {
        return nullptr;
    }
    // The controller fills its body at its creation; before that its object holds it.
    return player->_rb ? player->_rb : player->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::Transform* CameraLinks::Ball() const
{
    return m_hub && m_hub->ballScr ? &m_hub->ballScr->transform() : nullptr;
}

bool CameraLinks::RestartRunning() const
{
    return m_hub && m_hub->pMov && m_hub->pMov->restart;
}

// The result can be null even with a hub, so callers test it before use.
AllPrefsScript* CameraLinks::Progress() const
{
    return m_hub ? m_hub->alPrScr : nullptr;
}

engine::LineRenderer* CameraLinks::BallTrailLine() const
{
    return m_hub && m_hub->ballScr ? m_hub->ballScr->lineRend : nullptr;
}

engine::GameObject* CameraLinks::BallFireTrail() const
{
    if (!m_hub || !m_hub->ballScr)
    {
        return nullptr;
    }
    // The type needs its namespace here, because inside this class the plain name means the
    // method.
    const game::BallFireTrail* trail =
        m_hub->ballScr->gameObject().GetComponentInChildren<game::BallFireTrail>(true);
    return trail ? &trail->gameObject() : nullptr;
}

bool CameraLinks::TiltEdgesX(float& left, float& right) const
{
    const Markers* marks = m_hub ? m_hub->marks : nullptr;
    // Both markers are needed before either output is written, so a caller never gets one new edge
    // paired with one old one.
    if (!marks || !marks->leftTiltEdgeTr || !marks->rightTiltEdgeTr)
    {
        return false;
    }
    left = marks->leftTiltEdgeTr->Position().x;
    right = marks->rightTiltEdgeTr->Position().x;
    return true;
}

bool CameraLinks::TiltOn() const
{
    return m_hub && m_hub->objLev && m_hub->objLev->isTiltOn;
}

void CameraLinks::ReapplyRain()
{
    RainManager* rain = m_hub ? m_hub->rainMan : nullptr;
    // Acts only while it already rains; otherwise changing the graphics level would start rain in
    // a dry match.
    if (rain && rain->isRain)
    {
        rain->SetRain_On();
    }
}

} // namespace game
