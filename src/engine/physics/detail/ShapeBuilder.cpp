/*
 * Turns circles, polygons and point chains into Box2D fixtures on a body or, when the builder has
 * no body, only grows a bounding box around the same geometry. The constructor used picks the
 * mode, and each Add method sends its points through the same mapping in both. When building,
 * input that is too small or degenerate makes no fixture and sets the dropped flag instead;
 * measuring skips those checks. Polygons are split into convex pieces, which are then added one by
 * one.
 */
#include "engine/physics/detail/PhysicsDetail.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail
{

namespace
{
// Shoelace sum over the closed outline; the absolute value makes winding irrelevant. A unit square
// sums to 2 and gives 1.
float AbsArea(const std::vector<b2Vec2>& p)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::fabs(twice);
}

/// Keeps points at least the minimum spacing from the last kept one.
std::vector<b2Vec2> Spaced(std::vector<b2Vec2> points)
{
    const float minSq = physics_tuning::k_minPointSpacing * physics_tuning::k_minPointSpacing;
    std::vector<b2Vec2> kept;
    for (const b2Vec2& p : points)
    {
        // Compared with the last kept point, not the previous input, so a run of tiny steps still
        // advances: with spacing 1, points at 0, 0.6 and 1.2 keep 0 and 1.2.
        if (kept.empty() || b2DistanceSquared(p, kept.back()) > minSq)
        {
            kept.push_back(p);
        }
    }
    return kept;
}
} // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const b2FixtureDef& def, std::vector<b2Fixture*>& out,
                           Mapping mapping)
    : m_body(&body), m_def(&def), m_out(&out), m_mapping(mapping)
{
    m_cos = std::cos(mapping.rotation * k_degToRad);
    m_sin = std::sin(mapping.rotation * k_degToRad);
    m_transform.SetIdentity();
}

ShapeBuilder::ShapeBuilder(Mapping mapping, const b2Transform& bodyTransform)
    : m_mapping(mapping), m_transform(bodyTransform)
{
    m_cos = std::cos(mapping.rotation * k_degToRad);
    m_sin = std::sin(mapping.rotation * k_degToRad);
}

// Scales, then rotates, then translates. With scale (2, 1), rotation 90 and position (5, 0), the
// point (1, 0) lands on about (5, 2).
b2Vec2 ShapeBuilder::Map(Vec2 p) const
{
    const float x = p.x * m_mapping.scale.x;
    const float y = p.y * m_mapping.scale.y;
    return {m_mapping.position.x + x * m_cos - y * m_sin, m_mapping.position.y + x * m_sin + y * m_cos};
}

void ShapeBuilder::Include(const b2Vec2& bodyPoint, float radius)
{
    const b2Vec2 w = b2Mul(m_transform, bodyPoint);
    const b2Vec2 r{radius, radius};
    b2AABB box;
    box.lowerBound = w - r;
    box.upperBound = w + r;
    if (m_hasBounds)
    {
        m_bounds.Combine(box);
    }
    else
    {
        // The first box replaces the bounds, so their initial value is never merged in.
        m_bounds = box;
        m_hasBounds = true;
    }
}

b2Fixture* ShapeBuilder::Create(const b2Shape& shape)
{
    // Works on a copy, so the shared definition never keeps a pointer to the caller's local shape.
    // Box2D clones the shape, which may therefore die after this call.
    b2FixtureDef def = *m_def;
    def.shape = &shape;
    b2Fixture* fixture = m_body->CreateFixture(&def);
    if (fixture)
    {
        m_out->push_back(fixture);
    }
    return fixture;
}

void ShapeBuilder::AddCircle(Vec2 centre, float radius)
{
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, -3)
    // becomes 1.5.
    const float scaled = radius * std::max(std::fabs(m_mapping.scale.x), std::fabs(m_mapping.scale.y));
    const b2Vec2 c = Map(centre);
    if (!m_body)
    {
        Include(c, std::max(scaled, 0.0f));
        return;
    }
    // Negated so that a NaN radius is dropped too.
    if (!(scaled >= physics_tuning::k_minCircleRadius))
    {
        m_dropped = true;
        return;
    }
    b2CircleShape shape;
    shape.m_p = c;
    shape.m_radius = scaled;
    Create(shape);
}

void ShapeBuilder::AddConvex(std::span<const Vec2> localPiece)
{
    std::vector<b2Vec2> mapped;
    mapped.reserve(localPiece.size());
    for (Vec2 p : localPiece)
    {
        mapped.push_back(Map(p));
    }
    if (!m_body)
    {
        for (const b2Vec2& p : mapped)
        {
            Include(p, 0.0f);
        }
        return;
    }
    mapped = Spaced(std::move(mapped));
    // The outline is closed, but Spaced never compares its last point with its first.
    while (mapped.size() > 1 && b2DistanceSquared(mapped.front(), mapped.back()) <=
                                    physics_tuning::k_minPointSpacing * physics_tuning::k_minPointSpacing)
    {
        mapped.pop_back();
    }
    if (mapped.size() < 3 || AbsArea(mapped) < physics_tuning::k_minPolygonArea)
    {
        m_dropped = true;
        return;
    }
    b2PolygonShape shape;
    shape.Set(mapped.data(), static_cast<int32>(mapped.size()));
    Create(shape);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> points)
{
    if (!m_body)
    {
        for (Vec2 p : points)
        {
            Include(Map(p), 0.0f);
        }
        return;
    }
    // The cap matters because b2PolygonShape::Set accepts no more vertices than this.
    const auto pieces = ConvexPieces(points, static_cast<std::size_t>(b2_maxPolygonVertices));
    if (pieces.empty())
    {
        m_dropped = true;
    }
    for (const auto& piece : pieces)
    {
        AddConvex(piece);
    }
}

void ShapeBuilder::AddChain(std::span<const Vec2> points, bool oneSided)
{
    std::vector<b2Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points)
    {
        mapped.push_back(Map(p));
    }
    if (!m_body)
    {
        for (const b2Vec2& p : mapped)
        {
            Include(p, 0.0f);
        }
        return;
    }
    mapped = Spaced(std::move(mapped));
    if (mapped.size() < 2)
    {
        m_dropped = true;
        return;
    }
    if (mapped.size() == 2)
    {
        // A single segment has no joins to catch on: one two-sided edge does.
        b2EdgeShape edge;
        edge.SetTwoSided(mapped[0], mapped[1]);
        Create(edge);
        return;
    }
    // Chain edges collide on one side only, to the right of their direction: reversed, the
    // solid side is on the left of the authored direction. Two-sided lines add the chain the
    // other way round. Ghost points continue the end segments straight on, so a body can slide
    // off an end without catching.
    std::reverse(mapped.begin(), mapped.end());
    for (int pass = 0; pass < (oneSided ? 1 : 2); ++pass)
    {
        const std::size_t n = mapped.size();
        // For ends (0, 0) and (1, 0) this gives (-1, 0).
        const b2Vec2 prev = mapped[0] + (mapped[0] - mapped[1]);
        const b2Vec2 next = mapped[n - 1] + (mapped[n - 1] - mapped[n - 2]);
        b2ChainShape chain;
        chain.CreateChain(mapped.data(), static_cast<int32>(n), prev, next);
        Create(chain);
        // Gives the second pass the authored order; the chain already holds its own copy of the
        // points.
        std::reverse(mapped.begin(), mapped.end());
    }
}

} // namespace engine::physics_detail
