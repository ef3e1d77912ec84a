#pragma once

// Internal to the physics folder: the only header that includes Box2D. Game code never sees it.

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <array>
#include <box2d/box2d.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::physics_detail
{

inline b2Vec2 ToB2(Vec2 v)
{
    return {v.x, v.y};
}
inline Vec2 ToVec2(const b2Vec2& v)
{
    return {v.x, v.y};
}
b2BodyType ToB2(RigidbodyType2D type);

inline constexpr std::size_t k_noIndex = static_cast<std::size_t>(-1);

/// Writes one warning line of the physics, naming the component's object.
void Warn(const Component& component, std::string_view what);
/// Writes one error line of the physics (input the simulation must never see), naming the object.
void Fail(const Component& component, std::string_view what);

/// Simulation side of a Rigidbody2D.
struct BodyState
{
    PhysicsWorld* physics = nullptr;
    bool resolved = false; ///< the PhysicsWorld was looked up (it may be missing)
    bool warned = false;   ///< a misuse was logged; later ones stay quiet
    bool failed = false;   ///< a not-finite input was logged; later ones stay quiet
    b2Body* body = nullptr;
    std::size_t index = k_noIndex;
    std::vector<Collider2D*> colliders;
    Vec2 writtenPosition; ///< Transform pose as last synchronised with the body
    float writtenRotation = 0.0f;
    b2Vec2 lastBodyPosition{0.0f, 0.0f}; ///< body pose as last written to the Transform
    float lastBodyAngle = 0.0f;
    b2Vec2 stepStart{0.0f, 0.0f}; ///< body origin before the step, for held axes
    int depth = 0;                ///< parents above the object; parents are written first
};

/// Simulation side of a collider.
struct ColliderState
{
    PhysicsWorld* physics = nullptr;
    bool resolved = false;
    bool warned = false;
    std::size_t index = k_noIndex;
    std::uint64_t id = 0;  ///< registration order; orders trigger events deterministically
    bool attached = false; ///< taking part: fixtures built on `body`
    bool pending = false;  ///< lost its body; attached again before the next step
    /// Kept out for a zero or not-finite scale or pose: no body, no fixtures; taken in before a
    /// step once its transform is usable again.
    bool refused = false;
    bool refusalLogged = false;
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;    ///< carries the fixtures: the rigidbody's or `ownBody`
    b2Body* ownBody = nullptr; ///< static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
    // What the fixtures were built from, compared before every step.
    Vec2 scale{1.0f, 1.0f};
    Vec2 relPosition; ///< collider origin in the carrying body's frame
    float relRotation = 0.0f;
    int layer = 0;
    Vec2 ownPosition; ///< Transform pose `ownBody` was put at
    float ownRotation = 0.0f;
};

/// Simulation side of a HingeJoint2D.
struct JointState
{
    PhysicsWorld* physics = nullptr;
    bool resolved = false;
    bool warned = false;
    std::size_t index = k_noIndex;
    b2RevoluteJoint* joint = nullptr;
};

/// Builds a collider's shapes in a body's frame (fixture mode) or measures them in world space.
class ShapeBuilder
{
public:
    /// Maps a collider-local point p to the body frame: position + Rotate(scale ⊙ p, rotation).
    struct Mapping
    {
        Vec2 scale{1.0f, 1.0f};
        Vec2 position;
        float rotation = 0.0f; ///< degrees
    };

    ShapeBuilder(b2Body& body, const b2FixtureDef& def, std::vector<b2Fixture*>& out, Mapping mapping);
    /// Measure mode: no fixtures; Bounds() is the world box through `bodyTransform`.
    ShapeBuilder(Mapping mapping, const b2Transform& bodyTransform);

    void AddCircle(Vec2 centre, float radius);
    /// Any simple outline; split into convex pieces when needed.
    void AddPolygon(std::span<const Vec2> points);
    /// An open line, solid from both sides or (oneSided) on the left of its direction only.
    void AddChain(std::span<const Vec2> points, bool oneSided);

    /// A shape was too small or degenerate to simulate and was left out.
    bool Dropped() const { return m_dropped; }
    bool HasBounds() const { return m_hasBounds; }
    b2AABB Bounds() const { return m_bounds; }

private:
    b2Vec2 Map(Vec2 p) const;
    void Include(const b2Vec2& bodyPoint, float radius);
    void AddConvex(std::span<const Vec2> localPiece);
    b2Fixture* Create(const b2Shape& shape);

    b2Body* m_body = nullptr;
    const b2FixtureDef* m_def = nullptr;
    std::vector<b2Fixture*>* m_out = nullptr;
    Mapping m_mapping;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
    b2Transform m_transform;
    bool m_dropped = false;
    bool m_hasBounds = false;
    b2AABB m_bounds{};
};

/// Orders a trigger pair by the colliders' registration ids.
struct TriggerPair
{
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    /// Each side hears an exit only if it heard the enter (a hook may end the pair in between).
    bool heardA = false;
    bool heardB = false;

    bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool operator==(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

enum class TriggerKind
{
    Enter,
    Stay,
    Exit,
};

/// One trigger call for both colliders. Raw pointers are safe: events are delivered within the
/// step or call that made them, and a destroyed component's memory lasts until the frame's end.
struct TriggerEvent
{
    TriggerKind kind = TriggerKind::Enter;
    TriggerPair pair;
    bool dropped = false;
};

/// The simulation behind a PhysicsWorld. Layers are the colliders' own (Box2D's filter bits
/// hold only 16 categories), so this is also the world's contact filter.
class WorldImpl final : public b2DestructionListener, public b2ContactFilter
{
public:
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl() override;

    void Step(float stepSeconds);
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) const;
    Collider2D* OverlapCircle(Vec2 centre, float radius, std::uint32_t mask,
                              std::initializer_list<const Rigidbody2D*> ignore) const;
    void SetLayerCollision(int a, int b, bool collide);
    void SetGravity(Vec2 gravity);

    // Components.
    bool Register(Rigidbody2D& body);
    bool Register(Collider2D& collider);
    bool Register(HingeJoint2D& joint);
    void Unregister(Rigidbody2D& body);
    void Unregister(Collider2D& collider);
    void Unregister(HingeJoint2D& joint);

    /// Creates the body of `rb` if it has none (also before its Awake, when a collider needs it).
    b2Body* EnsureBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void BodyTypeChanged(Rigidbody2D& rb);
    /// Applies a SetMass override and held axes after the body's fixtures, type or constraints changed.
    void ReapplyMass(Rigidbody2D& rb);
    void NoteTeleport() { m_findNewContacts = true; }

    void AttachCollider(Collider2D& collider);
    /// The collider's transform, and its body's, can carry shapes (see ColliderState::refused).
    bool Usable(Collider2D& collider) const;
    /// Keeps the collider out of the physics, logging the first time.
    void Refuse(Collider2D& collider);
    /// Takes the collider out (disabled or destroyed): exits for the triggers it was in.
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    /// Friction, bounciness, threshold, density or trigger flag changed.
    void RefreshMaterial(Collider2D& collider);

    std::uint32_t Mask(int layer) const { return m_masks[static_cast<std::size_t>(layer)]; }
    b2World& World() { return *m_world; }
    b2Body* Ground() { return m_ground; }
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    /// A world left with nothing but its ground starts afresh before its next body, so that what
    /// an earlier scene made and destroyed cannot change how the next one steps.
    void RenewIfEmpty();
    Rigidbody2D* FindRigidbody(Collider2D& collider) const;
    void AdoptColliders(Rigidbody2D& rb);
    void DetachFixtures(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void ApplyFilter(Collider2D& collider, int layer);
    void WakePartners(Collider2D& collider);
    int LayerOf(Collider2D& collider);
    ShapeBuilder::Mapping MappingOf(Collider2D& collider) const;

    void FlushPending();
    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void WriteBack();
    void UpdateTriggers();
    void RaiseExits(Collider2D& collider);
    /// The entry of a pair that still overlaps, or null.
    TriggerPair* FindOverlap(const TriggerPair& pair);
    void Deliver();
    void Send(Collider2D& self, Collider2D& other, TriggerKind kind);

    PhysicsWorld& m_owner;
    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr; ///< anchor of joints pinned to the world
    std::array<std::uint32_t, physics_tuning::k_layerCount> m_masks{};
    bool m_queriesHitTriggers = true;
    bool m_findNewContacts = false; ///< contacts must be found before the step (see Step)
    bool m_writeOrderDirty = true;
    std::uint64_t m_nextColliderId = 1;

    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Rigidbody2D*> m_writeOrder; ///< m_bodies sorted by depth, parents first
    std::vector<Collider2D*> m_colliders;
    std::vector<HingeJoint2D*> m_joints;
    std::vector<Collider2D*> m_pending;

    std::vector<TriggerPair> m_overlaps; ///< sorted; trigger pairs overlapping after the last step
    std::vector<TriggerPair> m_current;
    std::vector<TriggerPair> m_next;
    std::vector<TriggerPair> m_enters;
    std::vector<TriggerPair> m_stays;
    std::vector<TriggerEvent> m_events;
    std::size_t m_deliverIndex = 0;
    bool m_delivering = false;
};

/// Reaches the private parts of the physics components from the physics folder.
struct Access
{
    static WorldImpl& Impl(PhysicsWorld& world) { return *world.m_impl; }
    static BodyState& State(Rigidbody2D& rb) { return *rb.m_state; }
    static const BodyState& State(const Rigidbody2D& rb) { return *rb.m_state; }
    static ColliderState& State(Collider2D& c) { return *c.m_state; }
    static const ColliderState& State(const Collider2D& c) { return *c.m_state; }
    static JointState& State(HingeJoint2D& j) { return *j.m_state; }
    static void AddShapes(const Collider2D& c, ShapeBuilder& builder) { c.AddShapes(builder); }
    static bool MassSet(const Rigidbody2D& rb) { return rb.m_massSet; }
    static float MassOverride(const Rigidbody2D& rb) { return rb.m_mass; }
    static void BuildJoint(HingeJoint2D& j) { j.Build(); }
    static void DestroyJoint(HingeJoint2D& j) { j.Unbuild(); }

    /// Looks up the World's PhysicsWorld once per component; logs when it is missing.
    template <class C, class S> static WorldImpl* Resolve(C& component, S& state, const char* type)
    {
        if (!state.resolved)
        {
            state.resolved = true;
            state.physics = component.world().template Service<PhysicsWorld>();
            if (!state.physics)
            {
                Warn(component, std::string(type) +
                                    " has no PhysicsWorld to live in; create one and register it with "
                                    "world.AddSystem(physics) and world.SetService<PhysicsWorld>(&physics)");
                return nullptr;
            }
            if (!Impl(*state.physics).Register(component))
            {
                state.physics = nullptr;
                return nullptr;
            }
        }
        return state.physics ? &Impl(*state.physics) : nullptr;
    }
};

/// The collider a fixture belongs to.
inline Collider2D* ColliderOf(const b2Fixture* fixture)
{
    // b2Fixture offers its user data through a non-const accessor only.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// Mask bit of the layer of a fixture's collider.
inline std::uint32_t LayerBitOf(const b2Fixture* fixture)
{
    const Collider2D* c = ColliderOf(fixture);
    return c ? LayerBit(Access::State(*c).layer) : 0u;
}

/// True when a touching contact of `body` has, on its far side, a collider on a layer of
/// `layerMask`; with `only` set, just the contacts of that collider count.
inline bool TouchesLayers(const b2Body* body, std::uint32_t layerMask, const Collider2D* only = nullptr)
{
    if (!body)
    {
        return false;
    }
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    {
        const b2Contact* c = e->contact;
        if (!c->IsTouching())
        {
            continue;
        }
        const b2Fixture* mine = nullptr;
        if (only)
        {
            mine = ColliderOf(c->GetFixtureA()) == only   ? c->GetFixtureA()
                   : ColliderOf(c->GetFixtureB()) == only ? c->GetFixtureB()
                                                          : nullptr;
        }
        else
        {
            mine = c->GetFixtureA()->GetBody() == body ? c->GetFixtureA() : c->GetFixtureB();
        }
        if (!mine)
        {
            continue;
        }
        const b2Fixture* other = mine == c->GetFixtureA() ? c->GetFixtureB() : c->GetFixtureA();
        if ((LayerBitOf(other) & layerMask) != 0)
        {
            return true;
        }
    }
    return false;
}

/// Splits a simple outline (either winding) into convex pieces of at most `maxVertices` points,
/// counter-clockwise. Degenerate outlines give no pieces.
std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> outline, std::size_t maxVertices);

} // namespace engine::physics_detail
