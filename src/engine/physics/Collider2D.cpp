/*
 * Ties a collider's lifecycle and settings to the physics world. Awake resolves the world into
 * m_state, enabling and disabling attach and remove the collider, and destruction takes it off the
 * world's books. Setters store their value first and then tell the world, if there is one:
 * geometry changes rebuild the collider, while the trigger flag, friction, bounciness, threshold
 * and density only refresh it. Bounds measures through the same AddShapes that the subclasses
 * implement.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsDetail.h"

#include <cmath>

namespace engine
{

using physics_detail::Access;
using physics_detail::ToB2;
using physics_detail::ToVec2;

namespace
{
// Null while no world is resolved, which is why setters called in that state only store their
// value.
physics_detail::WorldImpl* ImplOf(Collider2D& c)
{
    physics_detail::ColliderState& s = Access::State(c);
    return s.physics ? &Access::Impl(*s.physics) : nullptr;
}
} // namespace

Collider2D::Collider2D() : m_state(std::make_unique<physics_detail::ColliderState>()) {}

Collider2D::~Collider2D() = default;

void Collider2D::Awake()
{
    Access::Resolve(*this, *m_state, "a collider");
}

void Collider2D::OnEnable()
{
    if (auto* impl = ImplOf(*this))
    {
        impl->AttachCollider(*this);
    }
}

void Collider2D::OnDisable()
{
    if (auto* impl = ImplOf(*this))
    {
        impl->RemoveCollider(*this);
    }
}

void Collider2D::OnComponentDestroy()
{
    // Without an index the collider is not registered, so there is nothing to take back.
    if (auto* impl = ImplOf(*this); impl && m_state->index != physics_detail::k_noIndex)
    {
        impl->RemoveCollider(*this);
        impl->Unregister(*this);
    }
    // From here on ImplOf gives null, so a late setter or OnDisable no longer reaches the world.
    m_state->physics = nullptr;
}

void Collider2D::ShapeChanged()
{
    if (auto* impl = ImplOf(*this))
    {
        impl->RebuildCollider(*this);
    }
}

void Collider2D::SetIsTrigger(bool trigger)
{
    m_isTrigger = trigger;
    if (auto* impl = ImplOf(*this))
    {
        impl->RefreshMaterial(*this);
    }
}

void Collider2D::SetOffset(Vec2 offset)
{
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    // The negated comparison rejects NaN as well as negative values; the setters below use the
    // same form.
    if (!(friction >= 0.0f))
    {
        physics_detail::Warn(*this, "SetFriction ignored: friction must be 0 or more");
        return;
    }
    m_friction = friction;
    if (auto* impl = ImplOf(*this))
    {
        impl->RefreshMaterial(*this);
    }
}

void Collider2D::SetBounciness(float bounciness)
{
    if (!(bounciness >= 0.0f))
    {
        physics_detail::Warn(*this, "SetBounciness ignored: bounciness must be 0 or more (1 is elastic)");
        return;
    }
    m_bounciness = bounciness;
    if (auto* impl = ImplOf(*this))
    {
        impl->RefreshMaterial(*this);
    }
}

void Collider2D::SetRestitutionThreshold(float metresPerSecond)
{
    if (!(metresPerSecond >= 0.0f))
    {
        physics_detail::Warn(*this, "SetRestitutionThreshold ignored: the threshold is a speed, 0 or more");
        return;
    }
    m_restitutionThreshold = metresPerSecond;
    if (auto* impl = ImplOf(*this))
    {
        impl->RefreshMaterial(*this);
    }
}

void Collider2D::SetDensity(float density)
{
    if (!(density >= 0.0f))
    {
        physics_detail::Warn(*this, "SetDensity ignored: density must be 0 or more kg/m²");
        return;
    }
    m_density = density;
    if (auto* impl = ImplOf(*this))
    {
        impl->RefreshMaterial(*this);
    }
}

Bounds2D Collider2D::Bounds() const
{
    const physics_detail::ColliderState& s = *m_state;
    physics_detail::ShapeBuilder::Mapping mapping;
    b2Transform xf;
    xf.SetIdentity();
    // An attached collider is measured relative to its body and placed by the body's transform, so
    // the box follows the simulation. Otherwise the mapping already holds the world pose and xf
    // stays the identity.
    if (s.attached && s.body)
    {
        mapping.scale = s.scale;
        mapping.position = s.relPosition;
        mapping.rotation = s.relRotation;
        xf = s.body->GetTransform();
    }
    else
    {
        const Transform& t = transform();
        mapping.scale = t.LossyScale();
        mapping.position = t.Position();
        mapping.rotation = t.Rotation();
    }
    physics_detail::ShapeBuilder measure(mapping, xf);
    AddShapes(measure);
    if (!measure.HasBounds())
    {
        // With no shape to measure, the result is a box of zero size. The position is relative to
        // the body when attached, hence the multiplication by xf.
        const Vec2 p = ToVec2(b2Mul(xf, ToB2(mapping.position)));
        return {p, p};
    }
    const b2AABB box = measure.Bounds();
    return {ToVec2(box.lowerBound), ToVec2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const
{
    // A collider may consist of several fixtures, and a hit in one is enough. With no fixtures the
    // answer is false.
    for (const b2Fixture* f : m_state->fixtures)
    {
        if (f->TestPoint(ToB2(worldPoint)))
        {
            return true;
        }
    }
    return false;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    return m_state->rigidbody;
}

bool Collider2D::IsTouchingLayers(std::uint32_t layerMask) const
{
    return physics_detail::TouchesLayers(m_state->body, layerMask, this);
}

} // namespace engine
