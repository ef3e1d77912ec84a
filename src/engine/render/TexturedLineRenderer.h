#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/detail/LineStrip.h"

#include <vector>

namespace engine
{

/// A polyline through world-space points (metres) drawn as one textured triangle strip of even
/// width: the texture's u runs along the line (by length) and v across it, both mapped into the
/// rectangle `uvOffset` + [0, `uvScale`] of the texture, so that one frame of a sprite sheet can
/// be stretched along the line. Without a texture the strip is drawn in `color`.
class TexturedLineRenderer : public Drawable
{
public:
    /// World-space points; fewer than two draw nothing.
    std::vector<Vec2> points;
    /// Widths in world units at the first and the last point.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Tint multiplied with the texture (straight alpha).
    Color color;
    TextureHandle texture;
    /// Texture coordinates (0 to 1, v from the top) of the drawn rectangle of the texture.
    Vec2 uvOffset{0.0f, 0.0f};
    Vec2 uvScale{1.0f, 1.0f};

    void Draw(RenderContext& context, const Camera& camera) override;

private:
    std::vector<Vertex> m_vertices; ///< reused each frame
    std::vector<int> m_indices;
    std::vector<detail::StripJoint> m_joints; ///< reused each frame
};

} // namespace engine
