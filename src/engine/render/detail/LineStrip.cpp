/*
 * Computes the geometry of a line of even or mitered width: BuildStripJoints gives each point a
 * direction across the line and its share of the length, and BuildStripIndices connects the vertex
 * pairs made from them.
 */
#include "engine/render/detail/LineStrip.h"

#include <algorithm>
#include <cmath>

namespace engine::detail
{

namespace
{
/// A joint's offset is kept within this many half-widths, so sharp turns do not spike.
constexpr float k_miterLimit = 3.0f;

Vec2 Perpendicular(Vec2 direction)
{
    return {-direction.y, direction.x};
}
} // namespace

bool BuildStripJoints(const std::vector<Vec2>& points, std::vector<StripJoint>& joints)
{
    const std::size_t n = points.size();
    if (n < 2)
    {
        return false;
    }
    joints.assign(n, StripJoint{});
    float along = 0.0f;
    for (std::size_t i = 1; i < n; ++i)
    {
        along += (points[i] - points[i - 1]).Length();
        joints[i].t = along;
    }
    // All points coincide, so there is no direction, and the division by the length below would be
    // by zero.
    if (along <= 0.0f)
    {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        // An end point has one neighbour, so its missing side stays zero and the other segment
        // alone sets the normal.
        const Vec2 before = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vec2{};
        const Vec2 after = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vec2{};
        Vec2 normal = Perpendicular((before + after).Normalized());
        if (normal.SqrLength() == 0.0f)
        {
            // A point that doubles back: use the segment it came along.
            normal = Perpendicular(before.SqrLength() > 0.0f ? before : after);
        }
        const Vec2 segment = Perpendicular(after.SqrLength() > 0.0f ? after : before);
        const float cosine = std::abs(Vec2::Dot(normal, segment));
        joints[i].normal = normal;
        // In a right-angle turn the normal lies 45 degrees off the segment's, so the cosine is
        // 0.707 and the stretch 1.414.
        joints[i].stretch = std::min(cosine > 1e-4f ? 1.0f / cosine : k_miterLimit, k_miterLimit);
        joints[i].t /= along;
    }
    return true;
}

void BuildStripIndices(std::size_t pointCount, std::vector<int>& indices)
{
    indices.clear();
    // The signed comparison makes 0 or 1 points give no triangles.
    for (int i = 0; i + 1 < static_cast<int>(pointCount); ++i)
    {
        const int a = 2 * i;
        // Two triangles per segment, sharing the edge from a + 1 to a + 2.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

} // namespace engine::detail
