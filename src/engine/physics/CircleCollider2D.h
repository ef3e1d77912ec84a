#pragma once

#include "engine/physics/Collider2D.h"

namespace engine
{

/// A circle around the offset. The radius follows the larger of the two scale axes.
class CircleCollider2D : public Collider2D
{
public:
    explicit CircleCollider2D(float radius = 0.5f);

    /// Metres before scale; must be positive.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void AddShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    float m_radius;
};

} // namespace engine
