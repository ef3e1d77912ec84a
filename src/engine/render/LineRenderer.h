#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/detail/LineStrip.h"

#include <vector>

namespace engine
{

/// A polyline through world-space points (metres), drawn as one triangle strip whose colour and
/// width go from the start values at the first point to the end values at the last, by length.
class LineRenderer : public Drawable
{
public:
    /// World-space points; fewer than two draw nothing.
    std::vector<Vec2> points;
    Color startColor;
    Color endColor;
    /// Widths in world units.
    float startWidth = 0.1f;
    float endWidth = 0.1f;

    void Draw(RenderContext& context, const Camera& camera) override;

private:
    std::vector<Vertex> m_vertices; ///< reused each frame
    std::vector<int> m_indices;
    std::vector<detail::StripJoint> m_joints; ///< reused each frame
};

} // namespace engine
