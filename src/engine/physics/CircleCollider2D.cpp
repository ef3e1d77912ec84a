/*
 * Describes a circle to the physics code by its offset and radius; an accepted radius change goes
 * through ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/log/Logger.h"
#include "engine/physics/detail/PhysicsDetail.h"

namespace engine
{

CircleCollider2D::CircleCollider2D(float radius) : m_radius(radius)
{
    // Written as a negation so that NaN is replaced too. SetRadius uses the same test but keeps
    // the old radius instead.
    if (!(radius > 0.0f))
    {
        Logger::Default().Write(LogSeverity::Warning, "physics: CircleCollider2D radius " +
                                                          std::to_string(radius) +
                                                          " is not positive; using 0.5");
        m_radius = 0.5f;
    }
}

void CircleCollider2D::SetRadius(float radius)
{
    if (!(radius > 0.0f))
    {
        physics_detail::Warn(*this, "SetRadius ignored: the radius must be positive");
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::AddShapes(physics_detail::ShapeBuilder& builder) const
{
    builder.AddCircle(Offset(), m_radius);
}

} // namespace engine
