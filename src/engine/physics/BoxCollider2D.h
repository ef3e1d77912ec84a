#pragma once

#include "engine/physics/Collider2D.h"

namespace engine
{

/// A rectangle centred on the offset, optionally turned about it.
class BoxCollider2D : public Collider2D
{
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f});

    /// Full width and height in metres before scale; both must be positive.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);
    /// Degrees counter-clockwise about the offset, relative to the object.
    float Angle() const { return m_angle; }
    void SetAngle(float degrees);

protected:
    void AddShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    Vec2 m_size;
    float m_angle = 0.0f;
};

} // namespace engine
