/*
 * Describes an open line to the physics code as one chain of points. Accepted changes of the
 * points or of the one-sided flag go through ShapeChanged.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/detail/PhysicsDetail.h"

namespace engine
{

EdgeCollider2D::EdgeCollider2D() : m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points) : m_points(std::move(points)) {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points)
{
    // A rejected list leaves the old points and the current shape untouched.
    if (points.size() < 2)
    {
        physics_detail::Warn(*this, "SetPoints ignored: an edge needs at least two points");
        return;
    }
    m_points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetOneSided(bool oneSided)
{
    m_oneSided = oneSided;
    ShapeChanged();
}

void EdgeCollider2D::AddShapes(physics_detail::ShapeBuilder& builder) const
{
    std::vector<Vec2> points;
    points.reserve(m_points.size());
    for (Vec2 p : m_points)
    {
        // The offset is added before the builder sees the points, so scale acts on it too.
        points.push_back(p + Offset());
    }
    builder.AddChain(points, m_oneSided);
}

} // namespace engine
