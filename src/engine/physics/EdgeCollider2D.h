#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine
{

/// An open line through the points, solid from both sides unless made one-sided. The segments
/// form one chain, so a body sliding along it does not catch on the joins.
class EdgeCollider2D : public Collider2D
{
public:
    /// Default: one segment from (-0.5, 0) to (0.5, 0).
    EdgeCollider2D();
    explicit EdgeCollider2D(std::vector<Vec2> points);

    /// Local points before scale (the offset is added); at least two distinct points.
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);

    /// One-sided: solid only on the left of the way from the first point to the last (a floor
    /// listed from left to right is solid from above); bodies pass the other way. Costs half as
    /// much as two-sided for lines of three or more points; use it for ground that nothing gets
    /// under. A single segment is always solid from both sides.
    bool OneSided() const { return m_oneSided; }
    void SetOneSided(bool oneSided);

protected:
    void AddShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> m_points;
    bool m_oneSided = false;
};

} // namespace engine
