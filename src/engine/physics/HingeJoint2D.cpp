/*
 * Connects the Rigidbody2D on this object to another body, or to the world, with a Box2D revolute
 * joint. Build creates the joint once the world, the bodies and the anchors are all usable, and
 * Unbuild destroys it; enabling, disabling and changing the connected body run through these two.
 * Anchors, reference angle and the collision flag are fixed when the joint is created, so their
 * setters rebuild it, while motor and limit setters also update a live joint in place. Angles are
 * degrees here and radians in Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsDetail.h"

#include <cmath>

namespace engine
{

using physics_detail::Access;
using physics_detail::ToB2;

namespace
{
/// Point in a body's frame (its Transform without scale) of a world point.
b2Vec2 BodyLocal(const Transform* body, Vec2 world)
{
    if (!body)
    {
        return ToB2(world);
    }
    // Box2D bodies have no scale, so only position and rotation are undone. For a body at (2, 0)
    // turned by 90 degrees, world point (2, 1) gives the difference (0, 1) and the local point (1,
    // 0).
    return ToB2(Rotate(world - body->Position(), -body->Rotation()));
}

void WarnOnce(HingeJoint2D& joint, std::string_view what)
{
    physics_detail::JointState& s = Access::State(joint);
    // The flag is kept per joint, not per message: after one report the others stay quiet too,
    // until SetConnectedBody clears it.
    if (!s.warned)
    {
        s.warned = true;
        physics_detail::Warn(joint, what);
    }
}
} // namespace

HingeJoint2D::HingeJoint2D() : m_state(std::make_unique<physics_detail::JointState>()) {}

HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::Awake()
{
    Access::Resolve(*this, *m_state, "HingeJoint2D");
}

void HingeJoint2D::OnEnable()
{
    Build();
}

void HingeJoint2D::OnDisable()
{
    Unbuild();
}

void HingeJoint2D::OnComponentDestroy()
{
    // Must come before physics is set to null, since Unbuild reaches the Box2D world through it.
    Unbuild();
    if (m_state->physics && m_state->index != physics_detail::k_noIndex)
    {
        Access::Impl(*m_state->physics).Unregister(*this);
    }
    m_state->physics = nullptr;
}

void HingeJoint2D::Build()
{
    physics_detail::JointState& s = *m_state;
    // An existing joint ends the call here, so repeated calls do not create a second one.
    if (!s.physics || s.joint || !IsActiveAndEnabled())
    {
        return;
    }
    physics_detail::WorldImpl& impl = Access::Impl(*s.physics);
    Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
    if (!own)
    {
        WarnOnce(*this, "HingeJoint2D needs a Rigidbody2D on the same object; add one");
        return;
    }
    Rigidbody2D* connected = m_connected.Get();
    // A null reference alone would mean the world. m_hasConnected tells that case from a body that
    // was set and has since been destroyed, which must not end up hinged to the world.
    if (m_hasConnected && !connected)
    {
        WarnOnce(
            *this,
            "the HingeJoint2D's connected body was destroyed; connect another one or null for the world");
        return;
    }
    if (connected == own)
    {
        WarnOnce(*this, "a HingeJoint2D cannot connect a body to itself; connect another body or null");
        return;
    }
    b2Body* bodyA = impl.EnsureBody(*own);
    b2Body* bodyB = connected ? impl.EnsureBody(*connected) : impl.Ground();
    if (!bodyA || !bodyB)
    {
        return;
    }
    const Transform* ownT = &own->transform();
    const Transform* connectedT = connected ? &connected->transform() : nullptr;
    const Vec2 worldAnchor = transform().TransformPoint(m_anchor);
    // The automatic anchor is taken from the current pose once and then kept, so disabling and
    // enabling the joint does not pick a new point. With the world anchor at (1.5, 0) and an
    // unturned, unscaled connected body at (1, 1), it becomes (0.5, -1).
    const Vec2 connectedAnchor =
        m_autoConnectedAnchor && !m_connectedAnchorResolved
            ? (connectedT ? connectedT->InverseTransformPoint(worldAnchor) : worldAnchor)
            : m_connectedAnchor;
    const Vec2 worldConnected = connectedT ? connectedT->TransformPoint(connectedAnchor) : connectedAnchor;
    const b2Vec2 localA = BodyLocal(ownT, worldAnchor);
    // Going through world space works the connected object's scale into the anchor: at scale 2,
    // anchor (0.5, 0) becomes (1, 0) in the body's frame.
    const b2Vec2 localB = BodyLocal(connectedT, worldConnected);
    if (!localA.IsValid() || !localB.IsValid())
    {
        // A zero or not-finite scale on a body's transform: built again once the anchors are finite.
        if (!s.warned)
        {
            s.warned = true;
            physics_detail::Fail(*this,
                                 "the hinge's anchors are not finite (a body's transform has a zero or "
                                 "not-finite scale or position); the joint is left out until they are");
        }
        return;
    }
    // Stored only after the validity check, so a failed attempt does not leave a non-finite anchor
    // behind as resolved.
    m_connectedAnchor = connectedAnchor;
    m_connectedAnchorResolved = true;
    if (!m_referenceResolved)
    {
        // Makes the pose at the first build read as angle 0: with the connected body at 30 degrees
        // and this one at 10, the reference is 20. Rebuilds reuse it, so limits keep their zero
        // point.
        m_referenceAngle = (connectedT ? connectedT->Rotation() : 0.0f) - ownT->Rotation();
        m_referenceResolved = true;
    }

    // Box2D's angle is bodyB's minus bodyA's: A is this body, B the connected one (or the world).
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.referenceAngle = m_referenceAngle * k_degToRad;
    def.enableLimit = m_useLimits;
    def.lowerAngle = m_limits.min * k_degToRad;
    def.upperAngle = m_limits.max * k_degToRad;
    def.enableMotor = m_useMotor;
    // The speed is that of B relative to A, so with the world as B a positive value turns this
    // body clockwise.
    def.motorSpeed = m_motor.motorSpeed * k_degToRad;
    def.maxMotorTorque = m_motor.maxMotorTorque;
    def.collideConnected = m_enableCollision;
    // Lets code that holds only the b2Joint find this component again.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    s.joint = static_cast<b2RevoluteJoint*>(impl.World().CreateJoint(&def));
}

void HingeJoint2D::Unbuild()
{
    physics_detail::JointState& s = *m_state;
    if (s.joint && s.physics)
    {
        Access::Impl(*s.physics).World().DestroyJoint(s.joint);
    }
    s.joint = nullptr;
}

void HingeJoint2D::Rebuild()
{
    // Without a joint the setters only store their values, and the next successful Build picks
    // them up.
    if (m_state->joint)
    {
        Unbuild();
        Build();
    }
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_connected = Ref<Rigidbody2D>(body);
    m_hasConnected = body != nullptr;
    m_connectedAnchorResolved = false;
    // A reference angle set through SetReferenceAngle survives the change of body; an automatic
    // one is measured afresh.
    if (!m_referenceExplicit)
    {
        m_referenceResolved = false;
    }
    m_state->warned = false;
    // Rebuild would do nothing if the previous body had kept the joint from being built, so both
    // steps are called directly.
    Unbuild();
    Build();
}

void HingeJoint2D::SetAnchor(Vec2 localAnchor)
{
    m_anchor = localAnchor;
    m_connectedAnchorResolved = false;
    Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor)
{
    m_connectedAnchor = anchor;
    // An explicit anchor ends automatic placement, otherwise a later SetAnchor would replace it.
    m_autoConnectedAnchor = false;
    m_connectedAnchorResolved = true;
    Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure)
{
    m_autoConnectedAnchor = autoConfigure;
    // Switching it off needs no rebuild, because the anchor in use stays as it is.
    if (autoConfigure)
    {
        m_connectedAnchorResolved = false;
        Rebuild();
    }
}

void HingeJoint2D::SetEnableCollision(bool enable)
{
    m_enableCollision = enable;
    Rebuild();
}

void HingeJoint2D::SetUseMotor(bool use)
{
    m_useMotor = use;
    if (m_state->joint)
    {
        m_state->joint->EnableMotor(use);
    }
}

void HingeJoint2D::SetMotor(JointMotor2D motor)
{
    // The speed may have either sign, so it needs its own finite check. The negated torque test
    // rejects NaN but lets infinity through.
    if (!(motor.maxMotorTorque >= 0.0f) || !std::isfinite(motor.motorSpeed))
    {
        physics_detail::Warn(*this,
                             "SetMotor ignored: the speed must be finite and the maximum torque 0 or more");
        return;
    }
    m_motor = motor;
    if (b2RevoluteJoint* joint = m_state->joint)
    {
        joint->SetMotorSpeed(motor.motorSpeed * k_degToRad);
        joint->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

void HingeJoint2D::SetUseLimits(bool use)
{
    m_useLimits = use;
    if (m_state->joint)
    {
        m_state->joint->EnableLimit(use);
    }
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits)
{
    // Equal limits are allowed and hold the hinge at one angle; NaN in either limit is rejected.
    if (!(limits.min <= limits.max))
    {
        physics_detail::Warn(*this, "SetLimits ignored: min (" + std::to_string(limits.min) +
                                        ") must not exceed max (" + std::to_string(limits.max) + ")");
        return;
    }
    m_limits = limits;
    if (b2RevoluteJoint* joint = m_state->joint)
    {
        joint->SetLimits(limits.min * k_degToRad, limits.max * k_degToRad);
    }
}

void HingeJoint2D::SetReferenceAngle(float degrees)
{
    m_referenceAngle = degrees;
    m_referenceResolved = true;
    m_referenceExplicit = true;
    Rebuild();
}

float HingeJoint2D::JointAngle() const
{
    if (const b2RevoluteJoint* joint = m_state->joint)
    {
        return joint->GetJointAngle() * k_radToDeg;
    }
    const Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
    const Rigidbody2D* connected = m_connected.Get();
    const float ownRotation = own ? own->Rotation() : transform().Rotation();
    // Without a joint the same angle is worked out from the rotations: connected 30, own 0 and
    // reference 20 give 10 degrees.
    return (connected ? connected->Rotation() : 0.0f) - ownRotation - m_referenceAngle;
}

float HingeJoint2D::JointSpeed() const
{
    const b2RevoluteJoint* joint = m_state->joint;
    return joint ? joint->GetJointSpeed() * k_radToDeg : 0.0f;
}

} // namespace engine
