/*
 * Converts between local and world space by walking up the parent chain on each call. Nothing is
 * cached, so a change to a parent shows in its children at once. The world setters work backwards
 * to the local values that give the requested result under the current parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

Vec2 Transform::Position() const
{
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec2 worldPosition)
{
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::Rotation() const
{
    return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation;
}

void Transform::SetRotation(float worldDegrees)
{
    m_localRotation = m_parent ? worldDegrees - m_parent->Rotation() : worldDegrees;
}

Vec2 Transform::LossyScale() const
{
    if (!m_parent)
    {
        return m_localScale;
    }
    // Scales multiply per axis and ignore the rotations in between.
    Vec2 p = m_parent->LossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y};
}

Vec2 Transform::TransformPoint(Vec2 local) const
{
    // Scale, then rotation, then offset. With scale 2, no rotation and position (5, 0), the point
    // (1, 0) becomes (7, 0).
    Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    Vec2 inParent = Rotate(scaled, m_localRotation) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const
{
    // Undoes TransformPoint in reverse order, outermost parent first. An axis with scale 0 cannot
    // be inverted and yields 0.
    Vec2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vec2 unrotated = Rotate(inParent - m_localPosition, -m_localRotation);
    auto safeDiv = [](float a, float b)
    {
        return b != 0.0f ? a / b : 0.0f;
    };
    return {safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y)};
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == m_parent || parent == this)
    {
        return;
    }
    // Read before the links change, since all three depend on the old parent.
    Vec2 worldPos = Position();
    float worldRot = Rotation();
    Vec2 worldScale = LossyScale();
    if (m_parent)
    {
        std::erase(m_parent->m_children, this);
    }
    m_parent = parent;
    if (m_parent)
    {
        m_parent->m_children.push_back(this);
    }
    if (keepWorld)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 parentScale = m_parent ? m_parent->LossyScale() : Vec2{1.0f, 1.0f};
        // World scale 6 under a parent scale of 2 gives local scale 3. Under a parent scale of 0
        // the world value is stored as it is.
        m_localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
    }
    m_owner.OnParentChanged();
}

Transform* Transform::Find(const char* childName) const
{
    // Looks at direct children only; the first match wins.
    for (Transform* child : m_children)
    {
        if (child->gameObject().Name() == childName)
        {
            return child;
        }
    }
    return nullptr;
}

} // namespace engine
