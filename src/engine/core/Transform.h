#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine
{

class GameObject;

/// Position, rotation about z in degrees and scale, relative to the parent (world space when there
/// is none). Owned by its GameObject.
class Transform
{
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }

    Vec2 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec2 p) { m_localPosition = p; }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) { m_localScale = s; }

    /// World-space position, rotation (degrees) and scale through the parent chain.
    Vec2 Position() const;
    void SetPosition(Vec2 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    /// Maps a point from this transform's local space to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* Parent() const { return m_parent; }
    /// Re-parents; with keepWorld the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return m_children; }
    Transform* Find(const char* childName) const;

private:
    friend class World;
    GameObject& m_owner;
    Vec2 m_localPosition;
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

} // namespace engine
