#include "game/match/player/LegAssemblyHinge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace game
{

void LegAssemblyHinge::Follow(engine::HingeJoint2D& hinge, engine::Transform& assembly,
                              engine::Rigidbody2D& head)
{
    if (!m_started)
    {
        // The joint was made with the assembly at rest.
        m_started = true;
        m_baseReference = hinge.ReferenceAngle();
        m_position = {};
        m_rotation = 0.0f;
    }
    const engine::Vec2 position = assembly.LocalPosition();
    const float rotation = assembly.LocalRotation();
    if (position == m_position && rotation == m_rotation)
    {
        return;
    }
    m_position = position;
    m_rotation = rotation;
    // The leg moves with its assembly as at rest in it, turning with the head.
    engine::Transform& leg = hinge.transform();
    leg.SetLocalRotation(0.0f);
    if (auto* legBody = hinge.gameObject().GetComponent<engine::Rigidbody2D>())
    {
        legBody->SetAngularVelocity(head.AngularVelocity());
    }
    const engine::Vec2 pivot = leg.TransformPoint(hinge.Anchor());
    hinge.SetConnectedAnchor(head.transform().InverseTransformPoint(pivot));
    // The turned leg reads as swung forward (clockwise) from its normal rest by the turn taken the
    // other way round, within one revolution: turned by 180 degrees it is swung over the head.
    float swing = std::fmod(-rotation, 360.0f);
    if (swing < 0.0f)
    {
        swing += 360.0f;
    }
    hinge.SetReferenceAngle(m_baseReference - (swing + rotation));
}

} // namespace game
