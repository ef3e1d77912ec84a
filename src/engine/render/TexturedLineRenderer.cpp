/*
 * Builds a textured triangle strip along a polyline each time it is drawn. The joints come from
 * BuildStripJoints, each point becomes two screen vertices, and BuildStripIndices links them into
 * triangles.
 */
#include "engine/render/TexturedLineRenderer.h"

#include "engine/render/Camera.h"

namespace engine
{

void TexturedLineRenderer::Draw(RenderContext& context, const Camera& camera)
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
        // An even width (no miter stretch), so a sheet frame keeps its proportions along the line.
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * joint.t);
        // At half the length, an offset of 0.25 and a scale of 0.25 give u = 0.375.
        const float u = uvOffset.x + uvScale.x * joint.t;
        // Even indices hold the side along the normal, odd ones the opposite side, as
        // BuildStripIndices expects.
        m_vertices[2 * i] = {
            camera.WorldToScreen(points[i] + joint.normal * halfWidth), color, {u, uvOffset.y}};
        m_vertices[2 * i + 1] = {
            camera.WorldToScreen(points[i] - joint.normal * halfWidth), color, {u, uvOffset.y + uvScale.y}};
    }
    detail::BuildStripIndices(n, m_indices);
    context.DrawTriangles(texture.get(), m_vertices, m_indices);
}

} // namespace engine
