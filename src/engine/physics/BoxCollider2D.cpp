/*
 * Describes a rectangle to the physics code as a four-point polygon. Accepted changes of size or
 * angle go through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/log/Logger.h"
#include "engine/physics/detail/PhysicsDetail.h"

#include <array>

namespace engine
{

BoxCollider2D::BoxCollider2D(Vec2 size) : m_size(size)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(size.x > 0.0f && size.y > 0.0f))
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "physics: BoxCollider2D size (" + std::to_string(size.x) + ", " +
                                    std::to_string(size.y) + ") is not positive; using (1, 1)");
        m_size = {1.0f, 1.0f};
    }
}

void BoxCollider2D::SetSize(Vec2 size)
{
    if (!(size.x > 0.0f && size.y > 0.0f))
    {
        physics_detail::Warn(*this, "SetSize ignored: width and height must both be positive");
        return;
    }
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::SetAngle(float degrees)
{
    m_angle = degrees;
    ShapeChanged();
}

void BoxCollider2D::AddShapes(physics_detail::ShapeBuilder& builder) const
{
    const Vec2 h = m_size * 0.5f;
    const std::array<Vec2, 4> corners{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
    std::array<Vec2, 4> points;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Turning comes before the offset is added, so the box spins about its own centre. Size
        // (2, 1), offset (3, 0) and 90 degrees take corner (-1, -0.5) to (0.5, -1), then to (3.5,
        // -1).
        points[i] = Offset() + Rotate(corners[i], m_angle);
    }
    builder.AddPolygon(points);
}

} // namespace engine
