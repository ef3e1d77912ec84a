#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine
{

class Rigidbody2D;

namespace physics_detail
{
struct JointState;
struct Access;
} // namespace physics_detail

/// Motor of a hinge: drives the joint speed towards `motorSpeed` (degrees per second) with at
/// most `maxMotorTorque` (N·m).
struct JointMotor2D
{
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

/// Joint angle range in degrees; `min` must not exceed `max`.
struct JointAngleLimits2D
{
    float min = 0.0f;
    float max = 0.0f;
};

/// Pins the Rigidbody2D on its object to a connected body (or to the world when there is none)
/// at an anchor, leaving the rotation about it free, within limits and under a motor if asked.
///
/// The joint angle is the connected body's rotation minus this body's rotation, less the
/// reference angle, in degrees: it is 0 when the joint is first made and grows as this body
/// turns clockwise relative to the connected one. A positive motor speed drives it up.
class HingeJoint2D : public Behaviour
{
public:
    HingeJoint2D();
    ~HingeJoint2D() override;

    /// Not owned; null pins to the world. Changing it rebuilds the joint.
    Rigidbody2D* ConnectedBody() const { return m_connected.Get(); }
    void SetConnectedBody(Rigidbody2D* body);

    /// Anchor in this object's local space (scaled with it).
    Vec2 Anchor() const { return m_anchor; }
    void SetAnchor(Vec2 localAnchor);
    /// Anchor in the connected object's local space (world space without a connected body).
    /// With auto-configuration on (the default) it is taken from the anchor's world position
    /// when the joint is first made, so the bodies are not pulled together.
    Vec2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool AutoConfigureConnectedAnchor() const { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Whether the two connected bodies collide with each other; default false.
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    JointAngleLimits2D Limits() const { return m_limits; }
    void SetLimits(JointAngleLimits2D limits);

    /// Degrees: the relative rotation at which the joint angle is 0. Taken from the bodies'
    /// rotations when the joint is first made unless set before; setting it rebuilds the joint.
    float ReferenceAngle() const { return m_referenceAngle; }
    void SetReferenceAngle(float degrees);

    /// Degrees and degrees per second, signed as described above.
    float JointAngle() const;
    float JointSpeed() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;

private:
    friend struct physics_detail::Access;
    /// Makes the simulation joint when both bodies are available; logs once when it cannot.
    void Build();
    void Unbuild();
    void Rebuild();

    std::unique_ptr<physics_detail::JointState> m_state;
    Ref<Rigidbody2D> m_connected;
    bool m_hasConnected = false; ///< a connected body was set (it may have been destroyed since)
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_autoConnectedAnchor = true;
    bool m_connectedAnchorResolved = false;
    bool m_enableCollision = false;
    bool m_useMotor = false;
    JointMotor2D m_motor;
    bool m_useLimits = false;
    JointAngleLimits2D m_limits;
    float m_referenceAngle = 0.0f;
    bool m_referenceResolved = false;
    bool m_referenceExplicit = false;
};

} // namespace engine
