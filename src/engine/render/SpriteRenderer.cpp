/*
 * Turns one sprite's transform into a screen rectangle and hands it to the render context. Draw
 * takes the world size from Size, multiplies it by the object's scale and the camera's pixels per
 * unit, leaves out what is invisible or off the output, then draws a texture or a plain quad. Both
 * paths share the same pivot in pixels, so they turn about the same point.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{

Vec2 SpriteRenderer::Size() const
{
    if (m_size)
    {
        return *m_size;
    }
    if (m_texture && pixelsPerUnit > 0.0f)
    {
        return {static_cast<float>(m_texture->Width()) / pixelsPerUnit,
                static_cast<float>(m_texture->Height()) / pixelsPerUnit};
    }
    return {1.0f, 1.0f};
}

void SpriteRenderer::Draw(RenderContext& context, const Camera& camera)
{
    if (color.a <= 0.0f)
    {
        return;
    }
    const Transform& t = transform();
    const Vec2 scale = t.LossyScale();
    const Vec2 size = Size();
    const float ppu = camera.PixelsPerUnit();
    // The sign of the scale is dropped here and comes back as a mirror below, so width and height
    // stay positive.
    const float w = std::abs(size.x * scale.x) * ppu;
    const float h = std::abs(size.y * scale.y) * ppu;
    if (w <= 0.0f || h <= 0.0f)
    {
        return;
    }
    // A negative scale mirrors like a flip: about the pivot.
    const bool mirrorX = flipX != (scale.x < 0.0f);
    // A flip and a negative scale cancel out, since each mirrors once.
    const bool mirrorY = flipY != (scale.y < 0.0f);
    // Pixels from the top left corner. Screen y points down, so pivot.y is inverted: with w = 100,
    // h = 50 and pivot (0.25, 0) this gives (25, 50), or (75, 50) when mirrored in x.
    const Vec2 pivotPx{(mirrorX ? 1.0f - pivot.x : pivot.x) * w, (mirrorY ? pivot.y : 1.0f - pivot.y) * h};
    const Vec2 anchor = camera.WorldToScreen(t.Position());

    // Cull against the output with the rectangle's farthest corner from the pivot.
    const float reach = std::sqrt(std::max(pivotPx.x, w - pivotPx.x) * std::max(pivotPx.x, w - pivotPx.x) +
                                  std::max(pivotPx.y, h - pivotPx.y) * std::max(pivotPx.y, h - pivotPx.y));
    const Vec2 out = camera.OutputSize();
    // Rotation about the pivot moves no corner beyond the reach, so the test holds for every
    // angle.
    if (anchor.x + reach < 0.0f || anchor.y + reach < 0.0f || anchor.x - reach > out.x ||
        anchor.y - reach > out.y)
    {
        return;
    }

    const float degrees = camera.ScreenDegrees(t.Rotation());
    const RectF dst{anchor.x - pivotPx.x, anchor.y - pivotPx.y, w, h};
    if (m_texture)
    {
        context.DrawTexture(*m_texture, nullptr, dst, degrees, pivotPx, mirrorX, mirrorY, color);
        return;
    }
    const std::array<Vec2, 4> corners{Vec2{0.0f, 0.0f}, Vec2{w, 0.0f}, Vec2{w, h}, Vec2{0.0f, h}};
    std::array<Vertex, 4> vertices;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Screen y points down, so a clockwise screen angle is a counter-clockwise Rotate there.
        vertices[i].position = anchor + Rotate(corners[i] - pivotPx, degrees);
        vertices[i].color = color;
    }
    static constexpr std::array<int, 6> k_indices{0, 1, 2, 0, 2, 3};
    context.DrawTriangles(nullptr, vertices, k_indices);
}

} // namespace engine
