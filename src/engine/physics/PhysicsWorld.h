#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

namespace engine
{

class Collider2D;
class Rigidbody2D;

namespace physics_detail
{
class WorldImpl;
struct Access;
} // namespace physics_detail

/// Layer mask with every layer set.
inline constexpr std::uint32_t k_allLayers = 0xFFFFFFFFu;

/// Mask of one physics layer (0 to 31): LayerBit(12) == 4096.
constexpr std::uint32_t LayerBit(int layer)
{
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

/// The first collider a ray met.
struct RaycastHit
{
    Vec2 point;         ///< world point where the ray entered the collider
    Vec2 normal;        ///< unit surface normal at `point`, facing the ray's origin
    float distance = 0; ///< metres from the origin to `point`
    float fraction = 0; ///< `distance` over the ray's length
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; ///< the collider's body; null for a collider without one
};

/// The 2D physics of a World: owns the simulation that Rigidbody2D, the colliders and
/// HingeJoint2D live in. Register it with `world.AddSystem(physics)` and
/// `world.SetService<PhysicsWorld>(&physics)`; components find it in Awake.
///
/// Each fixed step (OnFixedStep): transforms that game code moved are pushed to their bodies,
/// colliders whose scale or layer changed are rebuilt, the simulation advances by the step the
/// World passes, bodies write their pose back to their Transform (parents first), and trigger
/// enter, stay and exit are worked out from the overlaps of this step against the last one and
/// delivered to the behaviours of both objects. No game code runs inside the simulation step,
/// so every component call made from a hook takes effect at once. Main thread only.
///
/// Triggers: enter on the first step two colliders overlap (one of them a trigger, one of their
/// bodies dynamic), stay on every later step, exit on the first step they do not; a collider
/// disabled or destroyed while overlapping raises its exits at once. Overlaps are those the
/// simulation found at the start of the step. Calls go through World::Invoke to every live
/// behaviour of an active object, enabled or not (enabled governs per-frame calls only); a
/// side hears an exit only if it heard the enter. Changing a body's type or rebuilding a shape
/// raises no exit and enter.
///
/// Destroy the World's objects (World::Shutdown) before this system; components that outlive
/// it are left inert.
class PhysicsWorld : public FrameSystem
{
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by `stepSeconds` (the World's fixed step, read anew every step).
    void OnFixedStep(float stepSeconds) override;

    /// m/s²; default (0, -9.81). Scaled per body by Rigidbody2D::SetGravityScale.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// Whether colliders on layers `a` and `b` (0 to 31) collide; symmetric, default true for all.
    /// Takes effect for existing contacts at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayerCollision(int a, int b) const;
    /// Layers that layer `layer` collides with, as a mask.
    std::uint32_t CollisionMask(int layer) const;

    /// Whether ray casts report trigger colliders; default true.
    void SetQueriesHitTriggers(bool hit);
    bool QueriesHitTriggers() const;

    /// The first collider on a layer in `layerMask` that the ray from `origin` along `direction`
    /// meets within `distance` metres (clipped to physics_tuning::k_maxRayDistance). `direction`
    /// need not be unit length but must not be zero. A collider that contains `origin` is not
    /// reported. Sees the bodies as of the last step and of direct Rigidbody2D calls since.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      std::uint32_t layerMask = k_allLayers) const;

    /// A solid collider (triggers are left out) on a layer in `layerMask` that a circle of
    /// `radius` metres at `centre` would overlap, other than those of the bodies in `ignore`; null
    /// when the circle is free. Sees the bodies as of the last step.
    Collider2D* OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask = k_allLayers,
                              std::initializer_list<const Rigidbody2D*> ignore = {}) const;

    /// Bodies in the simulation (with the static bodies of colliders without a Rigidbody2D);
    /// for tests and diagnostics.
    int BodyCount() const;

private:
    friend struct physics_detail::Access;
    std::unique_ptr<physics_detail::WorldImpl> m_impl;
};

} // namespace engine
