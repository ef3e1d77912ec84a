#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine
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

void LineRenderer::Draw(RenderContext& context, const Camera& camera)
{
    const std::size_t n = points.size();
    if (n < 2)
    {
        return;
    }
    m_along.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
    {
        m_along[i] = m_along[i - 1] + (points[i] - points[i - 1]).Length();
    }
    const float total = m_along[n - 1];
    if (total <= 0.0f)
    {
        return;
    }

    m_vertices.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        Vec2 before = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vec2{};
        Vec2 after = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vec2{};
        Vec2 normal = Perpendicular((before + after).Normalized());
        if (normal.SqrLength() == 0.0f)
        {
            // A point that doubles back: use the segment it came along.
            normal = Perpendicular(before.SqrLength() > 0.0f ? before : after);
        }
        // Stretch the offset so the strip keeps its width across the bend.
        Vec2 segment = Perpendicular(after.SqrLength() > 0.0f ? after : before);
        float cosine = std::abs(Vec2::Dot(normal, segment));
        float stretch = std::min(cosine > 1e-4f ? 1.0f / cosine : k_miterLimit, k_miterLimit);

        float t = m_along[i] / total;
        float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t) * stretch;
        Color color = Color::Lerp(startColor, endColor, t);
        m_vertices[2 * i] = {camera.WorldToScreen(points[i] + normal * halfWidth), color, {}};
        m_vertices[2 * i + 1] = {camera.WorldToScreen(points[i] - normal * halfWidth), color, {}};
    }

    m_indices.clear();
    for (int i = 0; i + 1 < static_cast<int>(n); ++i)
    {
        int a = 2 * i;
        m_indices.insert(m_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    context.DrawTriangles(nullptr, m_vertices, m_indices);
}

} // namespace engine
