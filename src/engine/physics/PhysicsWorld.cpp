/*
 * Runs the 2D simulation on a Box2D world and keeps it in step with the game's components.
 * PhysicsWorld forwards to WorldImpl, which holds raw pointers to registered bodies, colliders and
 * joints, while each component's state holds its slot and its Box2D pointers. A step pulls
 * Transform and component changes into Box2D, solves, writes poses back, then compares touching
 * sensor pairs with the last set and calls the trigger hooks. Changes made between steps are
 * mostly flagged or queued and taken up at the start of the next one. Ray and circle queries read
 * the same world directly.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/detail/PhysicsDetail.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

using physics_detail::Access;
using physics_detail::ToB2;
using physics_detail::ToVec2;

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<physics_detail::WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float stepSeconds)
{
    m_impl->Step(stepSeconds);
}

Vec2 PhysicsWorld::Gravity() const
{
    return ToVec2(m_impl->World().GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity)
{
    m_impl->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    m_impl->SetLayerCollision(a, b, collide);
}

bool PhysicsWorld::LayerCollision(int a, int b) const
{
    // An `a` outside the layer range gets the empty mask from CollisionMask, so the answer is
    // false.
    return (CollisionMask(a) & LayerBit(b)) != 0;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const
{
    // The range check comes first because the layer is an index into the mask array; an unknown
    // layer collides with nothing.
    return layer >= 0 && layer < physics_tuning::k_layerCount ? m_impl->Mask(layer) : 0u;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit)
{
    m_impl->SetQueriesHitTriggers(hit);
}

bool PhysicsWorld::QueriesHitTriggers() const
{
    return m_impl->QueriesHitTriggers();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) const
{
    return m_impl->Raycast(origin, direction, distance, layerMask);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                        std::initializer_list<const Rigidbody2D*> ignore) const
{
    return m_impl->OverlapCircle(centre, radius, layerMask, ignore);
}

int PhysicsWorld::BodyCount() const
{
    // Static bodies made for colliders without a Rigidbody2D are counted too, and so are disabled
    // bodies.
    return m_impl->World().GetBodyCount() - 1; // less the world anchor
}

namespace physics_detail
{

b2BodyType ToB2(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        // Leaves the switch for the shared return below, so a value outside the enum also becomes
        // a dynamic body.
        break;
    }
    return b2_dynamicBody;
}

void Warn(const Component& component, std::string_view what)
{
    // Nothing here limits repeats: a caller that runs every step keeps its own flag, as LayerOf
    // does.
    Logger::Default().Write(LogSeverity::Warning,
                            "physics: '" + component.gameObject().Name() + "': " + std::string(what));
}

void Fail(const Component& component, std::string_view what)
{
    Logger::Default().Write(LogSeverity::Error,
                            "physics: '" + component.gameObject().Name() + "': " + std::string(what));
}

namespace
{
bool Finite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The physics can take a shape on `t`: a finite pose and a finite scale that is not zero on
/// either axis (a zero scale flattens every shape, and its inverse is not finite).
bool UsablePose(const Transform& t)
{
    const Vec2 scale = t.LossyScale();
    return Finite(scale) && scale.x != 0.0f && scale.y != 0.0f && Finite(t.Position()) &&
           std::isfinite(t.Rotation());
}

std::string Text(Vec2 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
} // namespace

namespace
{
// Counts the ancestors of a Transform: 0 for a root, 1 for its child. Parents without a body count
// as well, which does no harm because only the order of the depths is used.
int Depth(const Transform& t)
{
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
    {
        ++depth;
    }
    return depth;
}

// Removes in constant time by moving the last entry into the gap, so the list's order is not kept.
// `index` is the component's own slot and is reset here; the caller must give the moved entry its
// new slot. Removing slot 0 of [A, B, C] leaves [C, B], and C must then learn that it is at 0. An
// index past the end changes nothing.
template <class T> void EraseAt(std::vector<T*>& list, std::size_t& index)
{
    if (index >= list.size())
    {
        return;
    }
    list[index] = list.back();
    list.pop_back();
    index = k_noIndex;
}

bool Near(Vec2 a, Vec2 b, float tolerance)
{
    // Checks each axis on its own. A NaN fails the comparison, so it counts as moved.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A child collider's pose relative to its body is recomputed from two transforms every step;
// rounding moves it by far less than this while nothing was changed.
constexpr float k_relPositionTolerance = 1.0e-4f; // m
constexpr float k_relRotationTolerance = 1.0e-3f; // degrees

class RayCallback final : public b2RayCastCallback
{
public:
    RayCallback(std::uint32_t mask, bool hitTriggers) : m_mask(mask), m_hitTriggers(hitTriggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        // Must refuse the same fixtures as Wanted, or the masked walk and this callback would
        // disagree about what can be hit.
        if ((LayerBitOf(fixture) & m_mask) == 0 || (fixture->IsSensor() && !m_hitTriggers))
        {
            return -1.0f; // ignore and go on
        }
        hit = fixture;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        // Returning the fraction makes Box2D cut the ray there, so a later report can only be
        // nearer and the last one stored is the nearest hit.
        return fraction; // only nearer ones from now on
    }

    b2Fixture* hit = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};
    float hitFraction = 1.0f;

    /// Whether a fixture can be reported at all, before its shape is tested.
    bool Wanted(const b2Fixture* fixture) const
    {
        return (LayerBitOf(fixture) & m_mask) != 0 && (!fixture->IsSensor() || m_hitTriggers);
    }

private:
    std::uint32_t m_mask;
    bool m_hitTriggers;
};

/// The broad phase's ray walk as b2World::RayCast does it, but a fixture off the mask is passed by
/// before its shape is tested: a head's ground ray starts inside the head and would otherwise
/// cross every edge of its chain. Same hits, in the same order.
class MaskedRayWalk
{
public:
    MaskedRayWalk(const b2BroadPhase& broadPhase, RayCallback& callback)
        : m_broadPhase(broadPhase), m_callback(callback)
    {
    }

    // Box2D's tree calls this by name through a template, so the name and signature must stay. A
    // negative result leaves the ray as it is, a positive one becomes its new maximum fraction,
    // and 0 would end the walk.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId)
    {
        // A proxy stands for one child of a fixture, such as one edge of a chain, so a fixture can
        // turn up several times in one walk; childIndex picks the edge to test.
        auto* proxy = static_cast<b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        if (!m_callback.Wanted(fixture))
        {
            return -1.0f; // as the callback's own refusal: go on, the segment unchanged
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex))
        {
            // A miss hands back the current maximum, so the ray keeps its length and the walk goes
            // on.
            return input.maxFraction;
        }
        const float fraction = output.fraction;
        // The fraction refers to the whole segment p1 to p2, even after the ray was cut. From (0,
        // 5) to (0, -5), a fraction of 0.25 gives 0.75 * 5 - 0.25 * 5 = 2.5, the point (0, 2.5).
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return m_callback.ReportFixture(fixture, point, output.normal, fraction);
    }

private:
    const b2BroadPhase& m_broadPhase;
    RayCallback& m_callback;
};
} // namespace

WorldImpl::WorldImpl(PhysicsWorld& owner)
    : m_owner(owner), m_world(std::make_unique<b2World>(ToB2(physics_tuning::k_defaultGravity)))
{
    m_world->SetDestructionListener(this);
    m_world->SetContactFilter(this);
    b2BodyDef def;
    // A default body is static, and this one has no shape. It stays for the life of the world, so
    // a body count of 1 means that the world is empty.
    m_ground = m_world->CreateBody(&def);
    // Until SetLayerCollision says otherwise, each layer collides with all layers.
    m_masks.fill(k_allLayers);
}

void WorldImpl::RenewIfEmpty()
{
    // Box2D's order of contacts and proxies depends on every body it ever had; a fresh world makes
    // a scene step the same whatever ran before it.
    if (m_world->GetBodyCount() != 1 || m_world->GetJointCount() != 0 || m_world->IsLocked())
    {
        // A joint or a second body would be left pointing into the old world, and a locked world
        // is in the middle of its own step, so in these cases the world is kept.
        return;
    }
    // Gravity is the one setting carried over from the old world; the layer masks live in this
    // object and are unaffected.
    auto fresh = std::make_unique<b2World>(m_world->GetGravity());
    fresh->SetDestructionListener(this);
    fresh->SetContactFilter(this);
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactFilter(nullptr);
    // Destroys the old world and its ground body with it, so m_ground dangles until the new one is
    // made just below.
    m_world = std::move(fresh);
    b2BodyDef def;
    m_ground = m_world->CreateBody(&def);
}

WorldImpl::~WorldImpl()
{
    // Components that outlive the simulation are left inert: they forget their bodies and this world.
    for (Rigidbody2D* rb : m_bodies)
    {
        // Box2D objects are not destroyed one by one: they go with m_world, so clearing the
        // components' pointers is enough. No trigger exits are raised here.
        BodyState& s = Access::State(*rb);
        s.physics = nullptr;
        s.body = nullptr;
        s.index = k_noIndex;
        s.colliders.clear();
    }
    for (Collider2D* c : m_colliders)
    {
        ColliderState& s = Access::State(*c);
        s.physics = nullptr;
        s.body = nullptr;
        s.ownBody = nullptr;
        s.rigidbody = nullptr;
        s.fixtures.clear();
        s.attached = false;
        s.pending = false;
        s.index = k_noIndex;
    }
    for (HingeJoint2D* j : m_joints)
    {
        JointState& s = Access::State(*j);
        s.physics = nullptr;
        s.joint = nullptr;
        s.index = k_noIndex;
    }
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactFilter(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Registration

bool WorldImpl::Register(Rigidbody2D& rb)
{
    // The component remembers its slot, so Unregister can remove it without a search.
    BodyState& s = Access::State(rb);
    s.index = m_bodies.size();
    m_bodies.push_back(&rb);
    // m_writeOrder is a sorted copy of m_bodies, so a change of the list means it has to be made
    // again.
    m_writeOrderDirty = true;
    return true;
}

bool WorldImpl::Register(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    s.index = m_colliders.size();
    // Ids come from a counter, so a later collider gets a higher one. UpdateTriggers orders the
    // sides of a pair by id, which makes the order of trigger calls follow registration and not
    // memory addresses.
    s.id = m_nextColliderId++;
    m_colliders.push_back(&collider);
    return true;
}

bool WorldImpl::Register(HingeJoint2D& joint)
{
    JointState& s = Access::State(joint);
    s.index = m_joints.size();
    m_joints.push_back(&joint);
    return true;
}

void WorldImpl::Unregister(Rigidbody2D& rb)
{
    std::size_t& index = Access::State(rb).index;
    // EraseAt resets `index` through the reference, so the old slot is kept here to find the entry
    // that moved into it.
    const std::size_t at = index;
    EraseAt(m_bodies, index);
    // If the removed body was the last entry, `at` equals the new size and nothing moved.
    if (at < m_bodies.size())
    {
        Access::State(*m_bodies[at]).index = at;
    }
    // m_writeOrder still names this body until SyncBodies copies the list again; within a step,
    // WriteBack runs after that.
    m_writeOrderDirty = true;
}

void WorldImpl::Unregister(Collider2D& collider)
{
    // FlushPending would otherwise use the pointer of a collider that has left.
    std::erase(m_pending, &collider);
    std::size_t& index = Access::State(collider).index;
    const std::size_t at = index;
    EraseAt(m_colliders, index);
    if (at < m_colliders.size())
    {
        Access::State(*m_colliders[at]).index = at;
    }
}

void WorldImpl::Unregister(HingeJoint2D& joint)
{
    std::size_t& index = Access::State(joint).index;
    const std::size_t at = index;
    EraseAt(m_joints, index);
    if (at < m_joints.size())
    {
        Access::State(*m_joints[at]).index = at;
    }
}

// ---------------------------------------------------------------------------------------------
// Bodies

b2Body* WorldImpl::EnsureBody(Rigidbody2D& rb)
{
    BodyState& s = Access::State(rb);
    // Makes the call repeatable: colliders, the body itself and the adoption below can all ask for
    // the body, and only the first request creates it.
    if (s.body)
    {
        return s.body;
    }
    if (!s.resolved)
    {
        // A collider needs the body before the rigidbody's own Awake ran.
        s.resolved = true;
        s.physics = &m_owner;
        Register(rb);
    }
    if (s.physics != &m_owner)
    {
        // The body was resolved before but is not tied to this world, so there is nothing to
        // create it in.
        return nullptr;
    }
    const Transform& t = rb.transform();
    const Vec2 position = t.Position();
    const float rotation = t.Rotation();
    b2BodyDef def;
    def.type = ToB2(rb.BodyType());
    def.position = ToB2(position);
    // Transforms use degrees and Box2D uses radians; the conversion is made at each crossing.
    def.angle = rotation * k_degToRad;
    def.linearVelocity = ToB2(rb.Velocity());
    def.fixedRotation = HasFlag(rb.Constraints(), RigidbodyConstraints2D::FreezeRotation);
    // A body with frozen rotation starts without spin, whatever velocity the component stores.
    def.angularVelocity = def.fixedRotation ? 0.0f : rb.AngularVelocity() * k_degToRad;
    def.linearDamping = rb.Drag();
    def.angularDamping = rb.AngularDrag();
    def.gravityScale = rb.GravityScale();
    def.bullet = rb.IsBullet();
    // A disabled body is created all the same, so its colliders have something to attach to; Box2D
    // leaves it out of the simulation.
    def.enabled = rb.Enabled() && rb.gameObject().ActiveInHierarchy();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    // Has to run before CreateBody: once the body exists the world no longer counts as empty.
    RenewIfEmpty();
    s.body = m_world->CreateBody(&def);
    // Storing the pose just read means the next SyncBodies sees a difference only if game code
    // moves the Transform.
    s.writtenPosition = position;
    s.writtenRotation = rotation;
    s.lastBodyPosition = s.body->GetPosition();
    s.lastBodyAngle = s.body->GetAngle();
    s.depth = Depth(t);
    m_writeOrderDirty = true;
    // s.body must be set by now: AttachCollider calls EnsureBody again for this body and has to
    // end at its first check.
    AdoptColliders(rb);
    ReapplyMass(rb);
    return s.body;
}

// Takes over colliders in this body's subtree that are attached to a body higher up or to a static
// body of their own. The hierarchy is walked with an explicit stack, and a branch that has its own
// Rigidbody2D is skipped whole.
void WorldImpl::AdoptColliders(Rigidbody2D& rb)
{
    std::vector<Transform*> open{&rb.transform()};
    while (!open.empty())
    {
        Transform* t = open.back();
        open.pop_back();
        GameObject& object = t->gameObject();
        if (t != &rb.transform() && object.GetComponent<Rigidbody2D>())
        {
            continue; // that subtree belongs to its own body
        }
        for (Collider2D* c : object.GetComponents<Collider2D>())
        {
            ColliderState& cs = Access::State(*c);
            // An unattached collider is left alone; it looks up its body when its own
            // AttachCollider runs.
            if (cs.attached && cs.rigidbody != &rb)
            {
                // Detaching comes first because AttachCollider returns at once for an attached
                // collider.
                DetachFixtures(*c);
                AttachCollider(*c);
            }
        }
        for (Transform* child : t->Children())
        {
            open.push_back(child);
        }
    }
}

void WorldImpl::DestroyBody(Rigidbody2D& rb)
{
    BodyState& s = Access::State(rb);
    // Walks a copy because DetachFixtures erases each collider from s.colliders. No exits are
    // raised: a trigger pair that touches again in the next step goes on as a stay instead of an
    // exit and an enter.
    for (Collider2D* c : std::vector<Collider2D*>(s.colliders))
    {
        DetachFixtures(*c);
        ColliderState& cs = Access::State(*c);
        // The pending check keeps a collider from being queued twice.
        if (c->IsAlive() && c->IsActiveAndEnabled() && !cs.pending)
        {
            // It goes to the next body up, or becomes static, before the next step.
            cs.pending = true;
            m_pending.push_back(c);
        }
    }
    if (s.body)
    {
        // Box2D destroys the joints on this body as well and reports each through SayGoodbye,
        // which clears the hinge's pointer so that SyncJoints can build it again.
        m_world->DestroyBody(s.body);
        s.body = nullptr;
    }
}

void WorldImpl::BodyTypeChanged(Rigidbody2D& rb)
{
    // Box2D drops the body's contacts on a type change and finds them again only at the end of
    // the next step, too late for that step's overlap test: a trigger would see exit and enter.
    m_findNewContacts = true;
    for (Collider2D* c : Access::State(rb).colliders)
    {
        WakePartners(*c);
    }
    // Box2D works out the mass afresh from the shapes on a type change, which drops a set mass and
    // the weight of a held body.
    ReapplyMass(rb);
}

void WorldImpl::ReapplyMass(Rigidbody2D& rb)
{
    // Derives the solver's mass from the shapes, then applies a set mass and the factor for held
    // axes. Box2D resets mass data itself when shapes or the body type change, so this must run
    // after such a change.
    b2Body* body = Access::State(rb).body;
    if (!body || body->GetType() != b2_dynamicBody)
    {
        return;
    }
    // Starting again from the shapes keeps repeated calls from multiplying the held factor twice.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const bool set = Access::MassSet(rb);
    const RigidbodyConstraints2D held = rb.Constraints();
    const bool holdAny = (held & RigidbodyConstraints2D::FreezePosition) != RigidbodyConstraints2D::None;
    if (data.mass > 0.0f && !set && !holdAny)
    {
        // The mass from the shapes already stands, with no override and no held axis to add.
        return;
    }
    // GetMassData gives the inertia about the body origin; work with the centroidal part.
    float centroidal = data.I - data.mass * b2Dot(data.center, data.center);
    if (data.mass > 0.0f)
    {
        if (set)
        {
            // Inertia grows in proportion to mass for the same shape. With 2 kg from the shapes, a
            // set mass of 6 kg and a centroidal inertia of 0.5, the result is 0.5 * 6 / 2 = 1.5.
            centroidal *= Access::MassOverride(rb) / data.mass;
            // Comes after the scaling above, which divides by the old mass.
            data.mass = Access::MassOverride(rb);
        }
    }
    else
    {
        // No collider with area: a dynamic body still needs a mass to fall and be pushed.
        data.mass = set ? Access::MassOverride(rb) : 1.0f;
        data.center.SetZero();
        // There is no shape to take an inertia from; with 0, Box2D lets no torque turn the body.
        centroidal = 0.0f;
    }
    if (holdAny)
    {
        // Contacts and joints cannot move a held body; Rigidbody2D scales its own forces to match.
        data.mass *= physics_tuning::k_heldMassFactor;
    }
    // SetMassData expects the inertia about the body origin and subtracts mass times squared
    // centre distance again, so the final mass must be used here. With 6 kg, a centre at (1, 0)
    // and a centroidal 1.5, this passes 7.5. The held factor raises only the mass, so the
    // centroidal inertia and the response to spin stay as they were.
    data.I = centroidal > 0.0f ? centroidal + data.mass * b2Dot(data.center, data.center) : 0.0f;
    body->SetMassData(&data);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Rigidbody2D* WorldImpl::FindRigidbody(Collider2D& collider) const
{
    // Starts at the collider's own object and climbs, so the nearest Rigidbody2D wins. Whether it
    // is enabled is not asked.
    for (Transform* t = &collider.transform(); t; t = t->Parent())
    {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>())
        {
            return rb;
        }
    }
    return nullptr;
}

int WorldImpl::LayerOf(Collider2D& collider)
{
    const int layer = collider.gameObject().Layer();
    // The layer is used as an index into m_masks, so a value out of range must be replaced before
    // it is stored.
    if (layer >= 0 && layer < physics_tuning::k_layerCount)
    {
        return layer;
    }
    ColliderState& s = Access::State(collider);
    // SyncColliders asks for the layer at each step, so without the flag the warning would repeat.
    // BuildFixtures shares the flag: a collider logs one of the two warnings, whichever comes
    // first.
    if (!s.warned)
    {
        s.warned = true;
        Warn(collider, "layer " + std::to_string(layer) + " is outside 0 to 31; the collider uses layer 0");
    }
    return 0;
}

ShapeBuilder::Mapping WorldImpl::MappingOf(Collider2D& collider) const
{
    const ColliderState& s = Access::State(collider);
    const Transform& ct = collider.transform();
    ShapeBuilder::Mapping m;
    // Box2D bodies have no scale, so the collider's world scale has to go into the shapes
    // themselves.
    m.scale = ct.LossyScale();
    // A collider on the body's own object, or with its own static body, sits at the body's origin
    // and keeps the default offset.
    if (s.rigidbody && &s.rigidbody->transform() != &ct)
    {
        const Transform& bt = s.rigidbody->transform();
        const float bodyRotation = bt.Rotation();
        // Turns the world offset back into the body's frame. With the body at (2, 0) turned by 90
        // degrees and the collider at (2, 3), the offset (0, 3) becomes (3, 0).
        m.position = Rotate(ct.Position() - bt.Position(), -bodyRotation);
        m.rotation = ct.Rotation() - bodyRotation;
    }
    return m;
}

bool WorldImpl::Usable(Collider2D& collider) const
{
    // Looks the body up in the hierarchy instead of reading the stored one, so the check also
    // works for a collider that is not attached yet.
    const Rigidbody2D* rb = FindRigidbody(collider);
    return UsablePose(collider.transform()) && (!rb || UsablePose(rb->transform()));
}

void WorldImpl::Refuse(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    // SyncColliders tries a refused collider again at each step and attaches it once its pose is
    // usable.
    s.refused = true;
    // AttachCollider clears `refused` but not this flag, so a collider that is refused again later
    // is not logged a second time.
    if (s.refusalLogged)
    {
        return;
    }
    s.refusalLogged = true;
    const Transform& t = collider.transform();
    Logger::Default().Write(LogSeverity::Error, "physics: '" + collider.gameObject().Name() +
                                                    "': a collider needs a finite scale that is not "
                                                    "zero and a finite position; it has scale " +
                                                    Text(t.LossyScale()) + " at " + Text(t.Position()) +
                                                    " and is kept out of the physics until it has them");
}

void WorldImpl::AttachCollider(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    // Another world's collider is left alone, and a second attach would add the same shapes twice.
    if (s.physics != &m_owner || s.attached)
    {
        return;
    }
    if (s.pending)
    {
        s.pending = false;
        std::erase(m_pending, &collider);
    }
    if (!Usable(collider))
    {
        Refuse(collider);
        return;
    }
    s.refused = false;
    if (Rigidbody2D* rb = FindRigidbody(collider))
    {
        // May create the body and adopt other colliders; this one is not marked as attached yet,
        // so the adoption passes over it.
        b2Body* body = EnsureBody(*rb);
        if (!body)
        {
            return;
        }
        s.rigidbody = rb;
        s.body = body;
        Access::State(*rb).colliders.push_back(&collider);
    }
    else
    {
        const Transform& t = collider.transform();
        // SyncColliders compares these with the Transform to notice when the static collider is
        // moved.
        s.ownPosition = t.Position();
        s.ownRotation = t.Rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(s.ownPosition);
        def.angle = s.ownRotation * k_degToRad;
        RenewIfEmpty();
        s.ownBody = m_world->CreateBody(&def);
        s.body = s.ownBody;
    }
    s.attached = true;
    BuildFixtures(collider);
}

void WorldImpl::BuildFixtures(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    const ShapeBuilder::Mapping mapping = MappingOf(collider);
    // Scale, offset and layer are stored as the shapes were built with them; SyncColliders
    // compares against them to decide between a rebuild, a new filter and nothing.
    s.scale = mapping.scale;
    s.relPosition = mapping.position;
    s.relRotation = mapping.rotation;
    s.layer = LayerOf(collider);

    b2FixtureDef def;
    def.density = collider.Density();
    def.friction = collider.Friction();
    def.restitution = collider.Bounciness();
    def.restitutionThreshold = collider.RestitutionThreshold();
    def.isSensor = collider.IsTrigger();
    // ColliderOf leads from a Box2D fixture back to its collider through this pointer, which
    // contacts and queries rely on.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);

    ShapeBuilder builder(*s.body, def, s.fixtures, mapping);
    Access::AddShapes(collider, builder);
    if (builder.Dropped() && !s.warned)
    {
        s.warned = true;
        Warn(collider, "a shape is too small or degenerate to simulate (zero scale, repeated or collinear "
                       "points) and was left out; fix the collider's size or points");
    }
    if (s.rigidbody)
    {
        // Adding a fixture with density makes Box2D recompute the body's mass, which would lose a
        // set mass or the held factor.
        ReapplyMass(*s.rigidbody);
    }
    WakePartners(collider);
}

void WorldImpl::DetachFixtures(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    if (s.body)
    {
        for (b2Fixture* f : s.fixtures)
        {
            // Box2D does not call SayGoodbye for a fixture destroyed explicitly, so the list does
            // not change while it is walked.
            s.body->DestroyFixture(f);
        }
    }
    s.fixtures.clear();
    if (s.rigidbody)
    {
        Rigidbody2D& rb = *s.rigidbody;
        std::erase(Access::State(rb).colliders, &collider);
        s.rigidbody = nullptr;
        // Runs after the fixtures are gone, so the mass counts only the shapes that remain.
        ReapplyMass(rb);
    }
    if (s.ownBody)
    {
        m_world->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }
    s.body = nullptr;
    // Trigger pairs and the pending and refused flags are left as they are: the caller decides
    // whether the collider is leaving or about to be attached again.
    s.attached = false;
}

void WorldImpl::RebuildCollider(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    if (!s.attached || !s.body)
    {
        return;
    }
    // Replaces only the shapes and keeps the body and its collider list. As the trigger pairs stay
    // too, an overlap that still holds after the rebuild continues as a stay.
    for (b2Fixture* f : s.fixtures)
    {
        s.body->DestroyFixture(f);
    }
    s.fixtures.clear();
    BuildFixtures(collider);
}

void WorldImpl::RemoveCollider(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    // Without this, SyncColliders could attach the removed collider again.
    s.refused = false;
    if (s.attached)
    {
        DetachFixtures(collider);
    }
    if (s.pending)
    {
        s.pending = false;
        std::erase(m_pending, &collider);
    }
    // Comes last because outside a step it calls game hooks at once; by then the collider is out
    // of the simulation.
    RaiseExits(collider);
}

void WorldImpl::RefreshMaterial(Collider2D& collider)
{
    ColliderState& s = Access::State(collider);
    if (!s.attached || !s.body)
    {
        return;
    }
    bool densityChanged = false;
    for (b2Fixture* f : s.fixtures)
    {
        f->SetFriction(collider.Friction());
        f->SetRestitution(collider.Bounciness());
        f->SetRestitutionThreshold(collider.RestitutionThreshold());
        f->SetSensor(collider.IsTrigger());
        // Compared before SetDensity overwrites the old value.
        densityChanged = densityChanged || f->GetDensity() != collider.Density();
        f->SetDensity(collider.Density());
    }
    // Existing contacts keep the mix of the values they were made with unless reset.
    for (b2ContactEdge* e = s.body->GetContactList(); e; e = e->next)
    {
        b2Contact* c = e->contact;
        // The list holds the contacts of the whole body, which may carry other colliders.
        if (ColliderOf(c->GetFixtureA()) == &collider || ColliderOf(c->GetFixtureB()) == &collider)
        {
            c->ResetFriction();
            c->ResetRestitution();
            c->ResetRestitutionThreshold();
        }
    }
    if (densityChanged && s.rigidbody)
    {
        // SetDensity does not touch the body's mass by itself.
        ReapplyMass(*s.rigidbody);
    }
    s.body->SetAwake(true);
}

void WorldImpl::ApplyFilter(Collider2D& collider, int layer)
{
    ColliderState& s = Access::State(collider);
    // Must be set before Refilter, because ShouldCollide reads the layer from here.
    s.layer = layer;
    for (b2Fixture* f : s.fixtures)
    {
        f->Refilter(); // its contacts are checked against the matrix again at the next step
    }
}

void WorldImpl::WakePartners(Collider2D& collider)
{
    // A contact is only brought up to date while one of its bodies is awake; a rebuilt shape
    // next to a sleeping body would otherwise read as not touching.
    ColliderState& s = Access::State(collider);
    if (s.body && s.body->GetType() != b2_staticBody)
    {
        s.body->SetAwake(true);
    }
    for (const TriggerPair& p : m_overlaps)
    {
        // Picks the partner in the pair, or null if this collider is on neither side.
        Collider2D* other = p.a == &collider ? p.b : (p.b == &collider ? p.a : nullptr);
        if (!other)
        {
            continue;
        }
        b2Body* body = Access::State(*other).body;
        if (body && body->GetType() != b2_staticBody)
        {
            body->SetAwake(true);
        }
    }
}

void WorldImpl::SetLayerCollision(int a, int b, bool collide)
{
    if (a < 0 || a >= physics_tuning::k_layerCount || b < 0 || b >= physics_tuning::k_layerCount)
    {
        Logger::Default().Write(LogSeverity::Warning, "physics: SetLayerCollision(" + std::to_string(a) +
                                                          ", " + std::to_string(b) +
                                                          ") ignored: layers are 0 to 31");
        return;
    }
    // Writes one direction of the matrix. It is called for both, as ShouldCollide reads only the
    // first fixture's row: for layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
    auto set = [&](int row, int column)
    {
        std::uint32_t& mask = m_masks[static_cast<std::size_t>(row)];
        mask = collide ? (mask | LayerBit(column)) : (mask & ~LayerBit(column));
    };
    set(a, b);
    set(b, a);
    for (Collider2D* c : m_colliders)
    {
        ColliderState& s = Access::State(*c);
        // Contacts that exist were accepted under the old matrix, so colliders on either layer
        // must be filtered again. Detached ones have no contacts to check.
        if (s.attached && (s.layer == a || s.layer == b))
        {
            ApplyFilter(*c, s.layer);
        }
    }
}

void WorldImpl::SetGravity(Vec2 gravity)
{
    m_world->SetGravity(ToB2(gravity));
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    {
        if (b->GetType() == b2_dynamicBody)
        {
            // Box2D applies no gravity to sleeping bodies, so a resting one would otherwise ignore
            // the new value.
            b->SetAwake(true);
        }
    }
}

void WorldImpl::SayGoodbye(b2Joint* joint)
{
    // Box2D calls this when a joint goes because one of its bodies was destroyed. A joint without
    // a hinge in its user data is skipped.
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
    {
        Access::State(*hinge).joint = nullptr; // made again before a step once both bodies exist
    }
}

bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb)
    {
        // A fixture without a collider has no layer to compare, so it is let through.
        return true;
    }
    const int layerA = Access::State(*ca).layer;
    // The stored layer went through LayerOf or comes from an earlier stored one, so it is in range
    // for the index. One row is enough because the matrix is kept symmetric.
    return (m_masks[static_cast<std::size_t>(layerA)] & LayerBit(Access::State(*cb).layer)) != 0;
}

void WorldImpl::SayGoodbye(b2Fixture* fixture)
{
    if (Collider2D* c = ColliderOf(fixture))
    {
        // Box2D is freeing this fixture along with its body; left in the list it would be
        // destroyed a second time by DetachFixtures.
        std::erase(Access::State(*c).fixtures, fixture);
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void WorldImpl::Step(float stepSeconds)
{
    // Written as a negation so that NaN is turned away together with zero and negative steps.
    if (!(stepSeconds > 0.0f))
    {
        return;
    }
    // Queued colliders come first, as attaching them can create bodies that SyncBodies then sorts
    // into the write order. Joints come last because they need bodies that the collider stages may
    // still create.
    FlushPending();
    SyncBodies();
    SyncColliders();
    SyncJoints();
    if (m_findNewContacts)
    {
        // Creates the contacts of bodies that changed type or were moved by hand now, so this
        // step's collision pass updates them (b2World only does this for new fixtures).
        const_cast<b2ContactManager&>(m_world->GetContactManager()).FindNewContacts();
        m_findNewContacts = false;
    }
    m_world->Step(stepSeconds, physics_tuning::k_velocityIterations, physics_tuning::k_positionIterations);
    // Transforms are written before any hook runs, so trigger hooks see the poses of this step.
    WriteBack();
    UpdateTriggers();
    // Game code runs here, after Box2D's own step has ended and its world is unlocked, so hooks
    // can destroy or change bodies.
    Deliver();
}

void WorldImpl::FlushPending()
{
    if (m_pending.empty())
    {
        return;
    }
    // Walks a copy, since AttachCollider is able to erase from m_pending.
    for (Collider2D* c : std::vector<Collider2D*>(m_pending))
    {
        ColliderState& s = Access::State(*c);
        s.pending = false;
        // Asked again because the collider may have been disabled or destroyed after it was
        // queued.
        if (c->IsAlive() && c->IsActiveAndEnabled())
        {
            AttachCollider(*c);
        }
    }
    m_pending.clear();
}

void WorldImpl::SyncBodies()
{
    for (Rigidbody2D* rb : m_bodies)
    {
        BodyState& s = Access::State(*rb);
        b2Body* body = s.body;
        if (!body || !body->IsEnabled())
        {
            // A disabled body keeps its old written pose, so a move made meanwhile is noticed once
            // it is enabled.
            continue;
        }
        const Transform& t = rb->transform();
        // Checked at each step, since a new parent changes the order in which Transforms must be
        // written.
        const int depth = Depth(t);
        if (depth != s.depth)
        {
            s.depth = depth;
            m_writeOrderDirty = true;
        }
        const Vec2 position = t.Position();
        const float rotation = t.Rotation();
        if (!Finite(position) || !std::isfinite(rotation))
        {
            if (!s.failed)
            {
                // Keeps the message to one per body, as the bad pose would be found again at each
                // step.
                s.failed = true;
                Fail(*rb,
                     "the body's transform was moved to a position or rotation that is not finite; the body "
                     "stays where it was");
            }
        }
        else if (position != s.writtenPosition || rotation != s.writtenRotation)
        {
            // Game code wrote the Transform: the body goes there.
            body->SetTransform(ToB2(position), rotation * k_degToRad);
            if (body->GetType() != b2_staticBody)
            {
                body->SetAwake(true);
            }
            // Recorded so that the same move is not applied again at the next step, which would
            // undo the solver's motion.
            s.writtenPosition = position;
            s.writtenRotation = rotation;
            m_findNewContacts = true;
        }
        const RigidbodyConstraints2D held = rb->Constraints();
        const bool holdX = HasFlag(held, RigidbodyConstraints2D::FreezePositionX);
        const bool holdY = HasFlag(held, RigidbodyConstraints2D::FreezePositionY);
        if (holdX || holdY)
        {
            b2Vec2 v = body->GetLinearVelocity();
            v.x = holdX ? 0.0f : v.x;
            v.y = holdY ? 0.0f : v.y;
            body->SetLinearVelocity(v);
            // Taken after a move by game code, so a held body can still be placed by its
            // Transform; WriteBack returns it to this point.
            s.stepStart = body->GetPosition();
        }
    }
    if (m_writeOrderDirty)
    {
        // A copy is sorted because m_bodies must keep its order: each body's stored slot points
        // into it.
        m_writeOrder = m_bodies;
        // Parents come before children, and the stable sort keeps bodies of equal depth in list
        // order.
        std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                         [](Rigidbody2D* a, Rigidbody2D* b)
                         { return Access::State(*a).depth < Access::State(*b).depth; });
        m_writeOrderDirty = false;
    }
}

void WorldImpl::SyncColliders()
{
    for (Collider2D* c : m_colliders)
    {
        ColliderState& s = Access::State(*c);
        if (!s.attached)
        {
            // Only a refused collider is tried here. One that was detached for another reason
            // comes back through the pending list or its own hooks.
            if (s.refused && c->IsActiveAndEnabled() && Usable(*c))
            {
                AttachCollider(*c);
            }
            continue;
        }
        if (!Usable(*c))
        {
            DetachFixtures(*c);
            RaiseExits(*c);
            Refuse(*c);
            continue;
        }
        const Transform& ct = c->transform();
        // Scale is compared exactly, because it is read from the Transform and not computed from
        // two poses as the offset is.
        bool rebuild = ct.LossyScale() != s.scale;
        if (!rebuild && s.rigidbody && &s.rigidbody->transform() != &ct)
        {
            const ShapeBuilder::Mapping m = MappingOf(*c);
            rebuild = !Near(m.position, s.relPosition, k_relPositionTolerance) ||
                      std::fabs(m.rotation - s.relRotation) > k_relRotationTolerance;
        }
        if (rebuild)
        {
            RebuildCollider(*c);
            // The rebuild has already read the layer, and the shapes now match the collider's
            // pose.
            continue;
        }
        const int layer = LayerOf(*c);
        if (layer != s.layer)
        {
            // A layer change needs no new shapes, only a new check of the contacts.
            ApplyFilter(*c, layer);
        }
        if (s.ownBody)
        {
            const Vec2 position = ct.Position();
            const float rotation = ct.Rotation();
            if (position != s.ownPosition || rotation != s.ownRotation)
            {
                // The shapes hold no position of their own here, so moving the static body is
                // enough and no rebuild is needed.
                s.ownBody->SetTransform(ToB2(position), rotation * k_degToRad);
                s.ownPosition = position;
                s.ownRotation = rotation;
                for (b2ContactEdge* e = s.ownBody->GetContactList(); e; e = e->next)
                {
                    // Moving a static body wakes nobody: a sleeping body resting on it would
                    // otherwise hang where the ground used to be.
                    e->other->SetAwake(true);
                }
                m_findNewContacts = true;
            }
        }
    }
}

void WorldImpl::SyncJoints()
{
    for (HingeJoint2D* j : m_joints)
    {
        // The pointer is null before the first build and after a connected body was destroyed, so
        // a joint that cannot be built yet is tried again at each step.
        if (!Access::State(*j).joint && j->IsActiveAndEnabled())
        {
            Access::BuildJoint(*j);
        }
    }
}

void WorldImpl::WriteBack()
{
    // Parents are written first. Moving a parent's Transform carries its children along, so a
    // child written earlier would be shifted off its simulated pose.
    for (Rigidbody2D* rb : m_writeOrder)
    {
        BodyState& s = Access::State(*rb);
        b2Body* body = s.body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody)
        {
            continue;
        }
        const RigidbodyConstraints2D held = rb->Constraints();
        const bool holdX = HasFlag(held, RigidbodyConstraints2D::FreezePositionX);
        const bool holdY = HasFlag(held, RigidbodyConstraints2D::FreezePositionY);
        if (holdX || holdY)
        {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (holdX)
            {
                // Removes whatever the solver leaked along the held axis: a body held at x = 3 and
                // pushed to 3.02 goes back to 3, while its free axis keeps the new value.
                p.x = s.stepStart.x;
                v.x = 0.0f;
            }
            if (holdY)
            {
                p.y = s.stepStart.y;
                v.y = 0.0f;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        const b2Vec2& position = body->GetPosition();
        const float angle = body->GetAngle();
        // A child's Transform moved with its parent's, so it is written even when its body did not move.
        if (s.depth == 0 && position == s.lastBodyPosition && angle == s.lastBodyAngle)
        {
            // A root body at rest leaves its Transform untouched, so a move by game code still
            // shows up as a difference.
            continue;
        }
        Transform& t = rb->transform();
        t.SetPosition(ToVec2(position));
        t.SetRotation(angle * k_radToDeg);
        // Read back instead of reusing the body's values: passing through the parent and the
        // degree conversion can round them, and SyncBodies compares exactly. A mismatch would look
        // like a move by game code at each step.
        s.writtenPosition = t.Position();
        s.writtenRotation = t.Rotation();
        s.lastBodyPosition = position;
        s.lastBodyAngle = angle;
    }
}

// ---------------------------------------------------------------------------------------------
// Triggers

void WorldImpl::UpdateTriggers()
{
    m_current.clear();
    for (b2Contact* c = m_world->GetContactList(); c; c = c->GetNext())
    {
        // Box2D creates a contact as soon as the enlarged bounding boxes overlap; only a touching
        // one means that the shapes meet.
        if (!c->IsTouching())
        {
            continue;
        }
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor())
        {
            continue;
        }
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || a == b)
        {
            continue;
        }
        TriggerPair pair{Access::State(*a).id, Access::State(*b).id, a, b};
        // The lower id goes first, so the same two colliders give the same pair whichever way
        // Box2D lists them: ids 7 and 4 become 4 and 7.
        if (pair.idB < pair.idA)
        {
            std::swap(pair.idA, pair.idB);
            std::swap(pair.a, pair.b);
        }
        m_current.push_back(pair);
    }
    std::sort(m_current.begin(), m_current.end());
    // Colliders with several fixtures can touch through more than one contact; after sorting, the
    // repeats lie side by side and collapse into one pair.
    m_current.erase(std::unique(m_current.begin(), m_current.end()), m_current.end());

    // Exits first, then enters, then stays; each in pair order. Pairs that go on keep what their
    // sides heard.
    m_enters.clear();
    m_stays.clear();
    m_next.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two sorted lists. With old pairs 1-2 and 3-4 and new pairs 3-4 and 5-6, it gives an
    // exit for 1-2, a stay for 3-4 and an enter for 5-6.
    while (i < m_overlaps.size() || j < m_current.size())
    {
        if (j == m_current.size() || (i < m_overlaps.size() && m_overlaps[i] < m_current[j]))
        {
            // Exits go straight into the queue, ahead of the enters and stays that are collected
            // first. The event carries the old pair, so Deliver knows which sides heard of it.
            m_events.push_back({TriggerKind::Exit, m_overlaps[i++], false});
        }
        else if (i == m_overlaps.size() || m_current[j] < m_overlaps[i])
        {
            m_enters.push_back(m_current[j]);
            m_next.push_back(m_current[j++]);
        }
        else
        {
            m_stays.push_back(m_overlaps[i]);
            // Takes the old entry, not the new one: the new pair has no record of which sides were
            // called.
            m_next.push_back(m_overlaps[i++]);
            ++j;
        }
    }
    for (const TriggerPair& p : m_enters)
    {
        m_events.push_back({TriggerKind::Enter, p, false});
    }
    for (const TriggerPair& p : m_stays)
    {
        m_events.push_back({TriggerKind::Stay, p, false});
    }
    // The new set must be in place before Deliver, which looks pairs up in m_overlaps. Swapping
    // also keeps both buffers for the next step.
    m_overlaps.swap(m_next);
}

TriggerPair* WorldImpl::FindOverlap(const TriggerPair& pair)
{
    // Needs m_overlaps sorted, which the merge and the in-order removal in RaiseExits keep. The
    // result is valid only until the list changes.
    auto it = std::lower_bound(m_overlaps.begin(), m_overlaps.end(), pair);
    return it != m_overlaps.end() && *it == pair ? &*it : nullptr;
}

void WorldImpl::RaiseExits(Collider2D& collider)
{
    // Marks the end of the calls queued before this one, so the exits added below are not
    // searched.
    const std::size_t before = m_events.size();
    std::erase_if(m_overlaps,
                  [&](const TriggerPair& p)
                  {
                      if (p.a != &collider && p.b != &collider)
                      {
                          return false;
                      }
                      bool enterPending = false;
                      if (m_delivering)
                      {
                          // Calls still queued for this pair: an enter nobody heard yet is
                          // dropped with its exit; a stay gives way to the exit.
                          for (std::size_t k = m_deliverIndex + 1; k < before; ++k)
                          {
                              TriggerEvent& e = m_events[k];
                              if (!e.dropped && e.pair == p)
                              {
                                  enterPending = enterPending || e.kind == TriggerKind::Enter;
                                  // Marked instead of erased, because Deliver is walking this list
                                  // by index.
                                  e.dropped = true;
                              }
                          }
                      }
                      if (!enterPending)
                      {
                          // If a hook removes a collider while the enter of a new pair is still
                          // queued, neither side hears the enter and no exit is added. Otherwise
                          // the exit takes the pair's heard flags with it.
                          m_events.push_back({TriggerKind::Exit, p, false});
                      }
                      return true;
                  });
    if (!m_delivering && !m_events.empty())
    {
        Deliver(); // outside a step: the exits are raised now, while both colliders still exist
    }
}

void WorldImpl::Deliver()
{
    if (m_delivering)
    {
        return; // the running loop reaches appended events
    }
    m_delivering = true;
    // The size is read again on each pass, so exits that hooks add during delivery are reached by
    // this same loop.
    for (std::size_t i = 0; i < m_events.size(); ++i)
    {
        m_deliverIndex = i;
        // Copied because a hook can add events, and the growing list may move its storage.
        const TriggerEvent e = m_events[i];
        if (e.dropped)
        {
            continue;
        }
        if (e.kind == TriggerKind::Exit)
        {
            // A side that was called for neither enter nor stay gets no exit.
            if (e.pair.heardA)
            {
                Send(*e.pair.a, *e.pair.b, e.kind);
            }
            if (e.pair.heardB)
            {
                Send(*e.pair.b, *e.pair.a, e.kind);
            }
            continue;
        }
        // Enter and stay only while the pair lasts: a hook of the first side may end it.
        for (int side = 0; side < 2; ++side)
        {
            // Looked up again for each side, since the first side's hook may have removed the pair
            // or shifted the list.
            TriggerPair* live = FindOverlap(e.pair);
            if (!live)
            {
                break;
            }
            bool& heard = side == 0 ? live->heardA : live->heardB;
            // Set before the call: if the hook ends the pair, the exit made from it must know that
            // this side was told. `live` may no longer be valid after Send.
            heard = true;
            side == 0 ? Send(*e.pair.a, *e.pair.b, e.kind) : Send(*e.pair.b, *e.pair.a, e.kind);
        }
    }
    m_events.clear();
    m_delivering = false;
}

void WorldImpl::Send(Collider2D& self, Collider2D& other, TriggerKind kind)
{
    GameObject& object = self.gameObject();
    if (!object.IsAlive() || !object.ActiveInHierarchy())
    {
        // An inactive or destroyed object receives nothing, not even an exit.
        return;
    }
    engine::World& world = object.world();
    const auto& components = object.Components();
    const std::size_t count = components.size(); // behaviours added by a hook are not called
    // Goes by index and checks the current size too, because a hook can add or remove components
    // while the loop runs.
    for (std::size_t i = 0; i < count && i < components.size(); ++i)
    {
        // An earlier hook on this object may have destroyed the other collider. Exits are still
        // sent then, as the end of the overlap has to be heard.
        if (kind != TriggerKind::Exit && !other.IsAlive())
        {
            return;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->IsAlive())
        {
            continue;
        }
        switch (kind)
        {
        case TriggerKind::Enter:
            world.Invoke(*behaviour, "OnTriggerEnter2D", [&] { behaviour->OnTriggerEnter2D(other); });
            break;
        case TriggerKind::Stay:
            world.Invoke(*behaviour, "OnTriggerStay2D", [&] { behaviour->OnTriggerStay2D(other); });
            break;
        case TriggerKind::Exit:
            world.Invoke(*behaviour, "OnTriggerExit2D", [&] { behaviour->OnTriggerExit2D(other); });
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit> WorldImpl::Raycast(Vec2 origin, Vec2 direction, float distance,
                                             std::uint32_t mask) const
{
    const float length = direction.Length();
    // The negated test also catches NaN. A direction this short cannot be normalised reliably, so
    // it is reported instead of guessed.
    if (!(length > 1.0e-6f) || !std::isfinite(length))
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "physics: Raycast needs a non-zero finite direction, such as (0, -1)");
        return std::nullopt;
    }
    if (!(distance > 0.0f))
    {
        return std::nullopt;
    }
    // Also turns an infinite distance into a finite end point, which the segment below needs.
    distance = std::min(distance, physics_tuning::k_maxRayDistance);
    const Vec2 unit = direction / length;
    const b2Vec2 from = ToB2(origin);
    const b2Vec2 to = ToB2(origin + unit * distance);
    RayCallback callback(mask, m_queriesHitTriggers);
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    const b2BroadPhase& broadPhase = m_world->GetContactManager().m_broadPhase;
    MaskedRayWalk walk(broadPhase, callback);
    broadPhase.RayCast(&walk, input);
    // Nothing on the mask lies on the ray, or only triggers do while they are switched off for
    // queries.
    if (!callback.hit)
    {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = ToVec2(callback.hitPoint);
    hit.normal = ToVec2(callback.hitNormal);
    hit.fraction = callback.hitFraction;
    // The fraction counts from the clipped length: an infinite ray is cut to 10000 m, so a
    // fraction of 0.002 means 20 m.
    hit.distance = callback.hitFraction * distance;
    hit.collider = ColliderOf(callback.hit);
    // Null for a collider on a static body of its own.
    hit.rigidbody = hit.collider ? Access::State(*hit.collider).rigidbody : nullptr;
    return hit;
}

Collider2D* WorldImpl::OverlapCircle(Vec2 centre, float radius, std::uint32_t mask,
                                     std::initializer_list<const Rigidbody2D*> ignore) const
{
    // Zero, negative and non-finite input finds nothing, and unlike Raycast it logs no message.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
    {
        return nullptr;
    }
    struct Query final : b2QueryCallback
    {
        b2CircleShape circle;
        b2Transform pose;
        std::uint32_t mask = 0;
        std::initializer_list<const Rigidbody2D*> ignore;
        Collider2D* found = nullptr;

        bool ReportFixture(b2Fixture* fixture) override
        {
            Collider2D* collider = ColliderOf(fixture);
            // Triggers are skipped here whatever SetQueriesHitTriggers says.
            if (fixture->IsSensor() || !collider || (LayerBitOf(fixture) & mask) == 0u)
            {
                return true;
            }
            const Rigidbody2D* owner = Access::State(*collider).rigidbody;
            for (const Rigidbody2D* skip : ignore)
            {
                // Null entries are passed over; otherwise one would match each collider that has
                // no Rigidbody2D, since its owner is null too.
                if (skip && owner == skip)
                {
                    return true;
                }
            }
            const b2Shape* shape = fixture->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child)
            {
                // The box query reports fixtures whose enlarged bounds overlap, so the shapes
                // themselves are tested; a chain is tested edge by edge.
                if (b2TestOverlap(&circle, 0, shape, child, pose, fixture->GetBody()->GetTransform()))
                {
                    found = collider;
                    // Ends the query at the first overlap, so with several colliders in reach the
                    // result is not necessarily the nearest.
                    return false;
                }
            }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    // The circle's own centre stays at its local origin; the pose carries it to `centre`.
    query.pose.Set(ToB2(centre), 0.0f);
    query.mask = mask;
    // Copying an initializer_list does not copy its elements; they belong to the caller's
    // expression, which outlasts this query.
    query.ignore = ignore;
    b2AABB box;
    box.lowerBound = ToB2(centre - Vec2{radius, radius});
    box.upperBound = ToB2(centre + Vec2{radius, radius});
    m_world->QueryAABB(&query, box);
    return query.found;
}

} // namespace physics_detail

} // namespace engine
