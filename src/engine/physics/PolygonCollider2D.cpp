/*
 * Holds a polygon outline in local space and, when shapes are built, gives the builder a copy
 * shifted by the collider's offset. Replacing the outline reports the change through ShapeChanged.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/detail/PhysicsDetail.h"

namespace engine
{

PolygonCollider2D::PolygonCollider2D() : m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}
{
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : m_points(std::move(points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points)
{
    // A refused outline leaves the previous points in place and does not reach ShapeChanged.
    if (points.size() < 3)
    {
        physics_detail::Warn(*this, "SetPoints ignored: a polygon needs at least three points");
        return;
    }
    m_points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AddShapes(physics_detail::ShapeBuilder& builder) const
{
    std::vector<Vec2> points;
    points.reserve(m_points.size());
    for (Vec2 p : m_points)
    {
        points.push_back(p + Offset());
    }
    builder.AddPolygon(points);
}

} // namespace engine
