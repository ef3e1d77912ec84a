/*
 * Turns a simple outline of either winding into counter-clockwise convex pieces. The outline is
 * first thinned of redundant points, then turned counter-clockwise, because the later corner tests
 * read a positive cross product as a convex corner. A convex outline becomes a fan of pieces with
 * up to `maxVertices` points; a concave one is cut into triangles.
 */
#include "engine/physics/detail/PhysicsDetail.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::physics_detail
{

namespace
{
// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points; the modulo closes the outline from last
// point to first.
float SignedArea(const std::vector<Vec2>& p)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

/// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vec2> Clean(std::span<const Vec2> outline)
{
    const float minSq = physics_tuning::k_minPointSpacing * physics_tuning::k_minPointSpacing;
    std::vector<Vec2> points;
    for (Vec2 p : outline)
    {
        // Measured from the last point kept, not the last one read, so a cluster of close points
        // collapses to its first.
        if (points.empty() || (p - points.back()).SqrLength() > minSq)
        {
            points.push_back(p);
        }
    }
    // The outline is closed, so its end must not repeat its start either.
    while (points.size() > 1 && (points.front() - points.back()).SqrLength() <= minSq)
    {
        points.pop_back();
    }
    bool removed = true;
    while (removed && points.size() >= 3)
    {
        removed = false;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            Vec2 prev = points[(i + points.size() - 1) % points.size()];
            Vec2 next = points[(i + 1) % points.size()];
            float span = (next - prev).Length();
            // Distance of the point from the line through its neighbours.
            if (span > 0.0f &&
                std::fabs(Cross(prev, points[i], next)) / span < 0.25f * physics_tuning::k_minPointSpacing)
            {
                // Erasing gives both neighbours a new corner, so the scan starts over until a full
                // pass removes nothing.
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

// Strict: a corner in line with its neighbours counts as not convex.
bool IsConvex(const std::vector<Vec2>& ccw)
{
    for (std::size_t i = 0; i < ccw.size(); ++i)
    {
        if (Cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) <= 0.0f)
        {
            return false;
        }
    }
    return true;
}

// Needs a, b, c counter-clockwise; points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}
} // namespace

std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> outline, std::size_t maxVertices)
{
    std::vector<Vec2> points = Clean(outline);
    if (points.size() < 3 || maxVertices < 3)
    {
        return {};
    }
    if (SignedArea(points) < 0.0f)
    {
        std::reverse(points.begin(), points.end());
    }
    std::vector<std::vector<Vec2>> pieces;
    if (IsConvex(points))
    {
        // A fan from the first point, each piece sharing an edge with the next.
        for (std::size_t start = 1; start + 1 < points.size(); start += maxVertices - 2)
        {
            // With 10 points and a maximum of 8, the pieces are 0 to 7, then 0, 7, 8, 9: `start`
            // advances by 6 and point 7 is reused for the shared edge.
            std::vector<Vec2> piece{points[0]};
            for (std::size_t k = start; k < points.size() && piece.size() < maxVertices; ++k)
            {
                piece.push_back(points[k]);
            }
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }

    // Ear clipping: cut off convex corners that hold no other point until a triangle is left.
    std::vector<std::size_t> ring(points.size());
    std::iota(ring.begin(), ring.end(), std::size_t{0});
    // Bounds the attempts, so the loop ends even if no ear can be found.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (ring.size() > 3 && guard < points.size() * points.size())
    {
        ++guard;
        const std::size_t m = ring.size();
        const std::size_t ia = ring[(i + m - 1) % m];
        const std::size_t ib = ring[i % m];
        const std::size_t ic = ring[(i + 1) % m];
        const Vec2 a = points[ia];
        const Vec2 b = points[ib];
        const Vec2 c = points[ic];
        bool ear = Cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < m; ++k)
        {
            const std::size_t ip = ring[k];
            if (ip != ia && ip != ib && ip != ic && InTriangle(points[ip], a, b, c))
            {
                ear = false;
            }
        }
        if (ear)
        {
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            // The same index now names the following corner; the modulo wraps it when the last
            // entry was erased.
            i = i % ring.size();
        }
        else
        {
            i = (i + 1) % m;
        }
    }
    if (ring.size() == 3)
    {
        pieces.push_back({points[ring[0]], points[ring[1]], points[ring[2]]});
    }
    return pieces;
}

} // namespace engine::physics_detail
