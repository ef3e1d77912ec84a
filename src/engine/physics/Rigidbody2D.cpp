/*
 * Keeps a body's settings in component fields and mirrors them onto a Box2D body once there is
 * one. Awake finds the PhysicsWorld and asks its WorldImpl for the body; until then most setters
 * only store, and getters fall back to the stored value or the Transform. Forces and torques have
 * no field to wait in, so without a body they are dropped with a warning. Angles are degrees here
 * and radians in Box2D, converted at each crossing. Changes of type, mass, constraints or pose are
 * also passed on to WorldImpl.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsDetail.h"

#include <cmath>
#include <string>

namespace engine
{

using physics_detail::Access;
using physics_detail::ToB2;
using physics_detail::ToVec2;

namespace
{
b2Body* BodyOf(const Rigidbody2D& rb)
{
    return Access::State(rb).body;
}

/// Logs a misuse once per body.
void WarnOnce(Rigidbody2D& rb, std::string_view what)
{
    physics_detail::BodyState& s = Access::State(rb);
    // One flag serves every misuse message of this body: after a warning about SetVelocity on a
    // static body, a later AddForce without a body logs nothing.
    if (!s.warned)
    {
        s.warned = true;
        physics_detail::Warn(rb, what);
    }
}

/// False, logging the first time, when `finite` is not: the input is dropped rather than put into
/// the simulation, where one NaN spreads to every body it touches.
bool FiniteInput(Rigidbody2D& rb, bool finite, std::string_view call)
{
    if (finite)
    {
        return true;
    }
    physics_detail::BodyState& s = Access::State(rb);
    // Separate from `warned`, so an earlier misuse warning does not hide the first non-finite
    // input.
    if (!s.failed)
    {
        s.failed = true;
        physics_detail::Fail(rb, std::string(call) + " with a value that is not finite was ignored");
    }
    return false;
}

bool Finite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

Rigidbody2D::Rigidbody2D() : m_state(std::make_unique<physics_detail::BodyState>()) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake()
{
    // When no world resolves, no body is requested and the component goes on with its stored
    // values alone.
    if (auto* impl = Access::Resolve(*this, *m_state, "Rigidbody2D"))
    {
        impl->EnsureBody(*this);
    }
}

void Rigidbody2D::OnEnable()
{
    if (b2Body* body = m_state->body)
    {
        body->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable()
{
    if (b2Body* body = m_state->body)
    {
        body->SetEnabled(false);
    }
}

void Rigidbody2D::OnComponentDestroy()
{
    if (m_state->physics && m_state->index != physics_detail::k_noIndex)
    {
        physics_detail::WorldImpl& impl = Access::Impl(*m_state->physics);
        impl.DestroyBody(*this);
        impl.Unregister(*this);
    }
    // Cleared last, because the WorldImpl used for the teardown is reached through this pointer.
    m_state->physics = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (type == m_type)
    {
        return;
    }
    // Stored before the body check, so a type chosen before Awake is kept, and BodyTypeChanged
    // runs with component and body already agreeing on the new type.
    m_type = type;
    if (b2Body* body = BodyOf(*this))
    {
        body->SetType(ToB2(type));
        Access::Impl(*m_state->physics).BodyTypeChanged(*this);
    }
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    // Passing false gives Dynamic whatever the type was before, so a Static body becomes Dynamic
    // too.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::Velocity() const
{
    const b2Body* body = BodyOf(*this);
    // The body's live velocity wins once it exists; m_velocity answers only while there is none.
    return body ? ToVec2(body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity)
{
    if (!FiniteInput(*this, Finite(velocity), "SetVelocity"))
    {
        return;
    }
    // Refused before the store, so a velocity given to a static body does not come back when the
    // type changes later.
    if (m_type == RigidbodyType2D::Static)
    {
        WarnOnce(*this, "SetVelocity on a static body does nothing; make it dynamic or kinematic first");
        return;
    }
    m_velocity = velocity;
    if (b2Body* body = BodyOf(*this))
    {
        body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const
{
    const b2Body* body = BodyOf(*this);
    return body ? body->GetAngularVelocity() * k_radToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!FiniteInput(*this, std::isfinite(degreesPerSecond), "SetAngularVelocity"))
    {
        return;
    }
    if (m_type == RigidbodyType2D::Static)
    {
        WarnOnce(*this,
                 "SetAngularVelocity on a static body does nothing; make it dynamic or kinematic first");
        return;
    }
    // Keeps the requested rate even if rotation is frozen; the body is then given 0, and that is
    // what AngularVelocity() reports.
    m_angularVelocity = degreesPerSecond;
    if (b2Body* body = BodyOf(*this))
    {
        // Box2D holds a fixed rotation through infinite inertia only: a velocity set by hand
        // would still turn the body.
        const bool held = HasFlag(m_constraints, RigidbodyConstraints2D::FreezeRotation);
        body->SetAngularVelocity(held ? 0.0f : degreesPerSecond * k_degToRad);
    }
}

float Rigidbody2D::Mass() const
{
    if (m_massSet)
    {
        return m_mass;
    }
    const b2Body* body = BodyOf(*this);
    if (!body)
    {
        return 0.0f;
    }
    // From the fixtures rather than the simulated mass, which a held body inflates and which
    // kinematic and static bodies do not have.
    float mass = 0.0f;
    // Box2D computes a fixture's mass as density times area, so fixtures of 2 kg and 3 kg add up
    // to 5.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    {
        b2MassData data;
        f->GetMassData(&data);
        mass += data.mass;
    }
    return mass > 0.0f ? mass : 1.0f; // a body without area simulates as 1 kg
}

void Rigidbody2D::SetMass(float kilograms)
{
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // rejects infinity.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms))
    {
        physics_detail::Warn(*this, "SetMass(" + std::to_string(kilograms) +
                                        ") ignored: the mass must be a positive number of kilograms");
        return;
    }
    m_mass = kilograms;
    m_massSet = true;
    if (m_state->physics && m_state->body)
    {
        Access::Impl(*m_state->physics).ReapplyMass(*this);
    }
}

void Rigidbody2D::ResetMassFromColliders()
{
    // m_mass keeps its old number but is no longer read by Mass(), which goes back to summing the
    // fixtures.
    m_massSet = false;
    if (m_state->physics && m_state->body)
    {
        Access::Impl(*m_state->physics).ReapplyMass(*this);
    }
}

void Rigidbody2D::SetDrag(float drag)
{
    // Negated so that NaN is refused along with negative values, while 0, meaning no damping,
    // passes.
    if (!(drag >= 0.0f))
    {
        physics_detail::Warn(*this, "SetDrag ignored: drag must be 0 or more");
        return;
    }
    m_drag = drag;
    if (b2Body* body = BodyOf(*this))
    {
        // Box2D multiplies the velocity by 1 / (1 + step * drag) each step: drag 1 with a step of
        // 0.02 s leaves about 98% of the speed.
        body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::SetAngularDrag(float angularDrag)
{
    if (!(angularDrag >= 0.0f))
    {
        physics_detail::Warn(*this, "SetAngularDrag ignored: angular drag must be 0 or more");
        return;
    }
    m_angularDrag = angularDrag;
    if (b2Body* body = BodyOf(*this))
    {
        body->SetAngularDamping(angularDrag);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_gravityScale = scale;
    if (b2Body* body = BodyOf(*this))
    {
        body->SetGravityScale(scale);
        body->SetAwake(true); // a sleeping body would not notice
    }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints)
{
    m_constraints = constraints;
    b2Body* body = BodyOf(*this);
    if (!body)
    {
        return;
    }
    body->SetFixedRotation(HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation));
    // Must follow SetFixedRotation, which recomputes the body's mass from its fixtures when the
    // flag changes and would discard a mass set by hand.
    Access::Impl(*m_state->physics).ReapplyMass(*this);
    b2Vec2 v = body->GetLinearVelocity();
    // Speed gathered before the freeze is removed on the frozen axis only: (3, 4) with
    // FreezePositionX becomes (0, 4).
    v.x = HasFlag(constraints, RigidbodyConstraints2D::FreezePositionX) ? 0.0f : v.x;
    v.y = HasFlag(constraints, RigidbodyConstraints2D::FreezePositionY) ? 0.0f : v.y;
    body->SetLinearVelocity(v);
    if (body->GetType() != b2_staticBody)
    {
        body->SetAwake(true); // a released axis must move at the next step
    }
}

void Rigidbody2D::SetBullet(bool bullet)
{
    m_bullet = bullet;
    if (b2Body* body = BodyOf(*this))
    {
        body->SetBullet(bullet);
    }
}

Vec2 Rigidbody2D::Position() const
{
    const b2Body* body = BodyOf(*this);
    // The body is asked first because the Transform catches up only when the step writes poses
    // back.
    return body ? ToVec2(body->GetPosition()) : transform().Position();
}

float Rigidbody2D::Rotation() const
{
    const b2Body* body = BodyOf(*this);
    return body ? body->GetAngle() * k_radToDeg : transform().Rotation();
}

void Rigidbody2D::SetPosition(Vec2 worldPosition)
{
    if (!FiniteInput(*this, Finite(worldPosition), "SetPosition"))
    {
        return;
    }
    Transform& t = transform();
    t.SetPosition(worldPosition);
    if (b2Body* body = BodyOf(*this))
    {
        // SetTransform replaces the whole pose, so the current angle is passed back in to leave
        // the rotation alone.
        body->SetTransform(ToB2(worldPosition), body->GetAngle());
        if (body->GetType() != b2_staticBody)
        {
            body->SetAwake(true);
        }
        // Read back from the Transform instead of copied from the argument, so the record matches
        // what the Transform reports, including any rounding from a parent's conversion.
        m_state->writtenPosition = t.Position();
        m_state->writtenRotation = t.Rotation();
        Access::Impl(*m_state->physics).NoteTeleport();
    }
}

void Rigidbody2D::SetRotation(float worldDegrees)
{
    if (!FiniteInput(*this, std::isfinite(worldDegrees), "SetRotation"))
    {
        return;
    }
    Transform& t = transform();
    t.SetRotation(worldDegrees);
    if (b2Body* body = BodyOf(*this))
    {
        // The position comes from the body, so only the angle changes; 90 degrees goes in as about
        // 1.571 radians.
        body->SetTransform(body->GetPosition(), worldDegrees * k_degToRad);
        if (body->GetType() != b2_staticBody)
        {
            body->SetAwake(true);
        }
        m_state->writtenPosition = t.Position();
        m_state->writtenRotation = t.Rotation();
        Access::Impl(*m_state->physics).NoteTeleport();
    }
}

Vec2 Rigidbody2D::WorldCenterOfMass() const
{
    const b2Body* body = BodyOf(*this);
    // The centre of mass follows the fixtures and can lie away from the object's origin, which
    // stands in for it while there is no body.
    return body ? ToVec2(body->GetWorldCenter()) : transform().Position();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode)
{
    if (!FiniteInput(*this, Finite(force), "AddForce"))
    {
        return;
    }
    b2Body* body = BodyOf(*this);
    if (!body)
    {
        WarnOnce(*this,
                 "AddForce before the body exists (inactive object or no PhysicsWorld); the force is lost");
        return;
    }
    // A held body simulates heavier; its own forces are scaled so its free axis responds as before.
    const float scale = HeldMassFactor();
    // An impulse changes the velocity at once, a force acts over the next step: on a free 2 kg
    // body, 6 as an impulse adds 3 m/s, while 6 as a force adds 0.06 m/s in a 0.02 s step. Box2D
    // ignores both on bodies that are not dynamic.
    if (mode == ForceMode2D::Impulse)
    {
        body->ApplyLinearImpulseToCenter(ToB2(force * scale), true);
    }
    else
    {
        body->ApplyForceToCenter(ToB2(force * scale), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode)
{
    if (!FiniteInput(*this, Finite(force) && Finite(worldPoint), "AddForceAtPosition"))
    {
        return;
    }
    b2Body* body = BodyOf(*this);
    if (!body)
    {
        WarnOnce(*this, "AddForceAtPosition before the body exists (inactive object or no PhysicsWorld); the "
                        "force is lost");
        return;
    }
    const float scale = HeldMassFactor();
    if (scale != 1.0f)
    {
        // Only the push is scaled, not the turn: split into a central force and a torque.
        const b2Vec2 r = ToB2(worldPoint) - body->GetWorldCenter();
        // The lever arm starts at the centre of mass: r = (2, 0) and force (0, 3) give 2 * 3 - 0 *
        // 0 = 6.
        const float torque = b2Cross(r, ToB2(force));
        // Takes the unscaled force, since AddForce applies HeldMassFactor itself and scaling here
        // would count it twice.
        AddForce(force, mode);
        AddTorque(torque, mode);
        return;
    }
    if (mode == ForceMode2D::Impulse)
    {
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    }
    else
    {
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

float Rigidbody2D::HeldMassFactor() const
{
    // Any bit in common with FreezePosition counts as held; the whole mask need not be set.
    const bool held =
        (m_constraints & RigidbodyConstraints2D::FreezePosition) != RigidbodyConstraints2D::None;
    // Other types get 1 because they do not respond to forces.
    return held && m_type == RigidbodyType2D::Dynamic ? physics_tuning::k_heldMassFactor : 1.0f;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!FiniteInput(*this, std::isfinite(torque), "AddTorque"))
    {
        return;
    }
    b2Body* body = BodyOf(*this);
    if (!body)
    {
        WarnOnce(*this,
                 "AddTorque before the body exists (inactive object or no PhysicsWorld); the torque is lost");
        return;
    }
    // Torque is applied without HeldMassFactor, and AddForceAtPosition relies on that to keep the
    // turn unscaled.
    if (mode == ForceMode2D::Impulse)
    {
        body->ApplyAngularImpulse(torque, true);
    }
    else
    {
        body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsTouchingLayers(std::uint32_t layerMask) const
{
    return physics_detail::TouchesLayers(BodyOf(*this), layerMask);
}

bool Rigidbody2D::IsAwake() const
{
    const b2Body* body = BodyOf(*this);
    // Without a body the answer is false, the same as for a sleeping one.
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp()
{
    if (b2Body* body = BodyOf(*this))
    {
        body->SetAwake(true);
    }
}

} // namespace engine
