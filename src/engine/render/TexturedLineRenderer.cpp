#include "engine/render/TexturedLineRenderer.h"

#include "engine/render/Camera.h"

namespace engine
{

namespace
{
Vec2 Perpendicular(Vec2 direction)
{
    return {-direction.y, direction.x};
}
} // namespace

void TexturedLineRenderer::Draw(RenderContext& context, const Camera& camera)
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
        const Vec2 before = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vec2{};
        const Vec2 after = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vec2{};
        Vec2 normal = Perpendicular((before + after).Normalized());
        if (normal.SqrLength() == 0.0f)
        {
            normal = Perpendicular(before.SqrLength() > 0.0f ? before : after);
        }
        const float t = m_along[i] / total;
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const float u = uvOffset.x + uvScale.x * t;
        m_vertices[2 * i] = {camera.WorldToScreen(points[i] + normal * halfWidth), color, {u, uvOffset.y}};
        m_vertices[2 * i + 1] = {
            camera.WorldToScreen(points[i] - normal * halfWidth), color, {u, uvOffset.y + uvScale.y}};
    }
    m_indices.clear();
    for (int i = 0; i + 1 < static_cast<int>(n); ++i)
    {
        const int a = 2 * i;
        m_indices.insert(m_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    context.DrawTriangles(texture.get(), m_vertices, m_indices);
}

} // namespace engine
