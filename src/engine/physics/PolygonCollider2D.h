#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine
{

/// A closed polygon through the points (either winding, no self-intersections). Convex outlines
/// of up to 8 points are one shape; others are split into convex pieces.
class PolygonCollider2D : public Collider2D
{
public:
    /// Default: the unit square around the origin.
    PolygonCollider2D();
    explicit PolygonCollider2D(std::vector<Vec2> points);

    /// Local points before scale (the offset is added); at least three.
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void AddShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> m_points;
};

} // namespace engine
