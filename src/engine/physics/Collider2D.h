#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <memory>

namespace engine
{

class Rigidbody2D;

namespace physics_detail
{
struct ColliderState;
class ShapeBuilder;
struct Access;
} // namespace physics_detail

/// An axis-aligned box in world units.
struct Bounds2D
{
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    /// Half the size.
    Vec2 Extents() const { return (max - min) * 0.5f; }
};

/// Base of the collider shapes. A collider belongs to the Rigidbody2D on its object or on the
/// nearest parent that has one; without one it is fixed in place (a static collider that
/// follows its Transform when game code moves it). Shapes are given in the object's local
/// space and follow its lossy scale: a scale change rebuilds the shape before the next step.
/// The physics layer is the object's layer. Enabled is the collider's on/off switch: disabling
/// one that overlaps triggers raises their exits at once.
class Collider2D : public Behaviour
{
public:
    ~Collider2D() override;

    /// A trigger reports enter, stay and exit to the behaviours of both objects and pushes nothing.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Local offset of the shape from the object's origin, before scale.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    /// Coulomb friction coefficient; contacts use the geometric mean of both colliders'.
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution 0 to 1; contacts use the larger of both colliders'.
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    /// m/s. Impacts slower than this do not bounce; contacts use the lower of both colliders'.
    float RestitutionThreshold() const { return m_restitutionThreshold; }
    void SetRestitutionThreshold(float metresPerSecond);
    /// kg/m²; the body's mass is the sum over its colliders unless Rigidbody2D::SetMass overrides it.
    float Density() const { return m_density; }
    void SetDensity(float density);

    /// World-space box around the shape as the simulation holds it (the Transform's pose before
    /// the collider first takes part).
    Bounds2D Bounds() const;
    /// Whether the world point lies inside the shape (edges contain no points).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The body the collider belongs to; null when it is static without one (or not yet awake).
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether this collider touches (or overlaps) a collider on a layer in `layerMask`.
    bool IsTouchingLayers(std::uint32_t layerMask = k_allLayers) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;

protected:
    Collider2D();
    /// Adds the shape in local space (offset applied, before scale) to `builder`.
    virtual void AddShapes(physics_detail::ShapeBuilder& builder) const = 0;
    /// Subclasses call this after a change of their shape's parameters.
    void ShapeChanged();

private:
    friend struct physics_detail::Access;
    std::unique_ptr<physics_detail::ColliderState> m_state;
    Vec2 m_offset;
    float m_friction = physics_tuning::k_defaultFriction;
    float m_bounciness = physics_tuning::k_defaultBounciness;
    float m_restitutionThreshold = physics_tuning::k_defaultRestitutionThreshold;
    float m_density = physics_tuning::k_defaultDensity;
    bool m_isTrigger = false;
};

} // namespace engine
