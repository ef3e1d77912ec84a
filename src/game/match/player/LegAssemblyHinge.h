#pragma once

#include "engine/core/Math.h"

namespace engine
{
class HingeJoint2D;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game
{

/// Keeps a leg's hinge with its leg assembly when the over-head kick moves and turns the assembly:
/// the leg is put back at rest in the assembly, the hinge's pivot moves with it, and its reference
/// angle is changed so that the turned leg reads as swung forward (clockwise) from its normal rest
/// by the turn taken the other way round, within one revolution: turned by 180 degrees, the joint
/// reads 180. With the assembly back at rest, the joint is as it was made.
class LegAssemblyHinge
{
public:
    /// Call once per physics step, after the assembly's pose was set; does nothing while the pose
    /// is the one the hinge was last made for. All three must stay alive while in use.
    void Follow(engine::HingeJoint2D& hinge, engine::Transform& assembly, engine::Rigidbody2D& head);

private:
    bool m_started = false;
    /// Degrees: the hinge's reference angle with the assembly at rest.
    float m_baseReference = 0.0f;
    /// Local pose (m, degrees) the hinge was last made for.
    engine::Vec2 m_position;
    float m_rotation = 0.0f;
};

} // namespace game
