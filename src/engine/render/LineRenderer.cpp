/*
 * Rebuilds a polyline's triangle strip at each draw: joints along the points first, then two
 * vertices per point, then the indices, drawn without a texture.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"

namespace engine
{

void LineRenderer::Draw(RenderContext& context, const Camera& camera)
{
    if (!detail::BuildStripJoints(points, m_joints))
    {
        return;
    }
    const std::size_t n = points.size();
    m_vertices.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        const detail::StripJoint& joint = m_joints[i];
        // The offset stretches so the strip keeps its width across the bend.
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * joint.t) * joint.stretch;
        const Color color = Color::Lerp(startColor, endColor, joint.t);
        // Vertices 2i and 2i + 1 lie on opposite sides of the line. The offset is applied in world
        // units before mapping, so the width follows the camera's zoom.
        m_vertices[2 * i] = {camera.WorldToScreen(points[i] + joint.normal * halfWidth), color, {}};
        m_vertices[2 * i + 1] = {camera.WorldToScreen(points[i] - joint.normal * halfWidth), color, {}};
    }
    detail::BuildStripIndices(n, m_indices);
    context.DrawTriangles(nullptr, m_vertices, m_indices);
}

} // namespace engine
