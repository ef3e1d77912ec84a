#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <memory>

namespace engine
{

namespace physics_detail
{
struct BodyState;
struct Access;
} // namespace physics_detail

/// How a body moves: dynamic bodies are moved by forces, contacts and joints; kinematic ones
/// only by their velocity (nothing pushes them); static ones not at all.
enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static,
};

/// Axes a body is held on, as flags.
enum class RigidbodyConstraints2D : std::uint8_t
{
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b)
{
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b)
{
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag)
{
    return (set & flag) == flag;
}

/// Force: newtons (kg·m/s²), applied over the coming step. Impulse: N·s, applied at once.
enum class ForceMode2D
{
    Force,
    Impulse,
};

/// A simulated body. Its colliders are the colliders on its object and on child objects that
/// have no Rigidbody2D of their own. The Transform follows the body after every step; writing
/// the Transform (or calling SetPosition/SetRotation) moves the body. Enabled means simulated:
/// a disabled body keeps its state but takes no part in the step. Settings made before the
/// body exists (object inactive) apply when it is created. Angles are degrees.
class Rigidbody2D : public Behaviour
{
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    /// Switching keeps the velocity where the type keeps one (dynamic and kinematic); static
    /// bodies stop. Forces accumulated for the coming step are dropped.
    RigidbodyType2D BodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetIsKinematic(bool kinematic);

    /// m/s of the centre of mass.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// kg. From the colliders' densities and areas until SetMass is called; SetMass keeps the
    /// centre of mass and scales the rotational inertia with it. Must be positive.
    float Mass() const;
    void SetMass(float kilograms);
    /// Drops a SetMass override: mass follows the colliders again.
    void ResetMassFromColliders();

    /// 1/s. Linear and angular damping: velocity falls as v / (1 + step × drag) every step.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// Multiplies the world's gravity for this body; 0 floats, negative rises.
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    /// Held axes. Rotation is held by the solver (infinite inertia). A held position axis is
    /// restored after every step and its velocity kept at zero; a body with a held position axis
    /// also cannot be shoved by contacts or joints, so on its free axis it moves by gravity, its
    /// velocity and its own forces only. Releasing an axis lets it move from the next step.
    RigidbodyConstraints2D Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    /// Continuous collision against other moving bodies as well, so that a fast body cannot
    /// pass through a thin one (every body is continuous against static ones).
    bool IsBullet() const { return m_bullet; }
    void SetBullet(bool bullet);

    /// World position of the body's origin (its Transform's position) and rotation in degrees.
    Vec2 Position() const;
    float Rotation() const;
    /// Moves the body there at once (no sweep: it can end up overlapping); the Transform follows.
    void SetPosition(Vec2 worldPosition);
    void SetRotation(float worldDegrees);
    Vec2 WorldCenterOfMass() const;

    /// Dynamic bodies only; others ignore forces. The force acts at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// N·m (or N·m·s for an impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Whether a collider of this body touches (or overlaps, for triggers) a collider on a
    /// layer in `layerMask`, as of the last step.
    bool IsTouchingLayers(std::uint32_t layerMask = k_allLayers) const;
    bool IsAwake() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;

private:
    friend struct physics_detail::Access;
    /// How much heavier the solver sees this body (held position axes), for its own forces.
    float HeldMassFactor() const;

    std::unique_ptr<physics_detail::BodyState> m_state;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
    Vec2 m_velocity;             ///< until the body exists
    float m_angularVelocity = 0; ///< degrees per second, until the body exists
    float m_drag = 0.0f;
    float m_angularDrag = physics_tuning::k_defaultAngularDrag;
    float m_gravityScale = 1.0f;
    float m_mass = 0.0f; ///< SetMass override when m_massSet
    bool m_massSet = false;
    bool m_bullet = false;
};

} // namespace engine
