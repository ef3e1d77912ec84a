/*
 * Draws a picture, or a solid colour when there is no texture, over the node's pixel rectangle,
 * whole or cut down by a fill amount. Image::Draw resolves the texture, hands a whole image to the
 * render context, and sends partial fills to helpers that build triangles. Those helpers take
 * texture coordinates from the full rectangle, so a partial fill crops the picture instead of
 * squeezing it. The sprite and the texture replace each other: setting one clears the other.
 */
#include "engine/ui/Image.h"

#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::ui
{

namespace
{

// Divides by the rectangle's size, so width and height must not be zero; Image::Draw returns early
// for such rectangles.
Vec2 UvOf(const RectF& rect, Vec2 p)
{
    return {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h};
}

// With `full` 200 wide at x 0 and `part` covering x 150 to 200, u runs from 0.75 to 1, which is
// the picture's right quarter.
void DrawQuad(RenderContext& context, const Texture* texture, const RectF& full, const RectF& part,
              Color color)
{
    const std::array<Vec2, 4> corners{Vec2{part.x, part.y}, Vec2{part.x + part.w, part.y},
                                      Vec2{part.x + part.w, part.y + part.h}, Vec2{part.x, part.y + part.h}};
    std::array<Vertex, 4> vertices;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        vertices[i] = Vertex{corners[i], color, UvOf(full, corners[i])};
    }
    // Two triangles sharing the diagonal from the top-left to the bottom-right corner.
    constexpr std::array<int, 6> k_indices{0, 1, 2, 0, 2, 3};
    context.DrawTriangles(texture, vertices, k_indices);
}

/// Where a ray from the centre at `degrees` (clockwise from straight up, on screen) leaves the rectangle.
Vec2 EdgePoint(const RectF& rect, float degrees)
{
    const float r = degrees * k_degToRad;
    const Vec2 d{std::sin(r), -std::cos(r)};
    const float hw = rect.w * 0.5f;
    const float hh = rect.h * 0.5f;
    // Distance along the ray to the vertical and to the horizontal sides; the nearer one is the
    // exit. A ray parallel to a pair of sides never meets them, so it gets a huge distance instead
    // of a division by almost zero. In a 200 x 100 rectangle at 90 degrees, tx is 100 and ty is
    // 1e30, giving the middle of the right side.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    const float t = std::min(tx, ty);
    return {rect.x + hw + d.x * t, rect.y + hh + d.y * t};
}

// Builds a triangle fan from the centre through points on the rectangle's outline. Corners inside
// the sweep need their own points, otherwise a triangle would cut straight across them.
void DrawRadial(RenderContext& context, const Texture* texture, const RectF& rect, float amount,
                FillOrigin origin, bool clockwise, Color color)
{
    const float start = origin == FillOrigin::Top      ? 0.0f
                        : origin == FillOrigin::Right  ? 90.0f
                        : origin == FillOrigin::Bottom ? 180.0f
                                                       : 270.0f;
    const float sweep = amount * 360.0f;
    const float direction = clockwise ? 1.0f : -1.0f;
    // Angle from straight up to the top-right corner; the other three follow by symmetry. It is 45
    // degrees for a square and about 63.4 for 200 x 100.
    const float cornerAngle = std::atan2(rect.w * 0.5f, rect.h * 0.5f) * k_radToDeg;
    const std::array<float, 4> corners{cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle,
                                       360.0f - cornerAngle};

    // Sweep offsets of the corners the fill passes, in order, between the start and the end point.
    std::vector<float> offsets;
    for (float corner : corners)
    {
        // Adding 720 keeps the value positive before fmod, whichever way the sweep runs. On a
        // square filled clockwise from the top by 0.5, the sweep is 180, so the corners at 45 and
        // 135 are kept and the outline offsets become 0, 45, 135, 180.
        float offset = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep)
        {
            offsets.push_back(offset);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.insert(offsets.begin(), 0.0f);
    offsets.push_back(sweep);

    const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    std::vector<Vertex> vertices{Vertex{centre, color, UvOf(rect, centre)}};
    for (float offset : offsets)
    {
        const Vec2 p = EdgePoint(rect, start + direction * offset);
        vertices.push_back(Vertex{p, color, UvOf(rect, p)});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.DrawTriangles(texture, vertices, indices);
}

} // namespace

void Image::SetSprite(std::shared_ptr<const engine::Image> sprite)
{
    m_sprite = std::move(sprite);
    m_texture = nullptr;
}

void Image::SetTexture(TextureHandle texture)
{
    // Draw prefers the texture over the sprite, so SetSprite has to clear it for a new sprite to
    // show.
    m_texture = std::move(texture);
    m_sprite = nullptr;
}

void Image::SetFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(const GraphicDrawArgs& args)
{
    const RectF& rect = args.pixelRect;
    const Color color = TintedColor();
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f)
    {
        return;
    }
    TextureHandle texture = m_texture ? m_texture : args.system.TextureOf(m_sprite, args.context);
    // With FillMethod::None the fill amount is ignored and the whole image is drawn.
    const bool partial = m_fillMethod != FillMethod::None && m_fillAmount < 1.0f;
    if (!partial)
    {
        if (texture)
        {
            args.context.DrawTexture(*texture, nullptr, rect, 0.0f, {}, false, false, color);
        }
        else
        {
            args.context.FillRect(rect, color);
        }
        return;
    }
    if (m_fillAmount <= 0.0f)
    {
        return;
    }
    const float a = m_fillAmount;
    switch (m_fillMethod)
    {
    case FillMethod::Horizontal:
    {
        const float w = rect.w * a;
        // Any origin other than Right grows from the left here, just as any origin other than
        // Bottom grows from the top in the vertical case.
        const float x = m_fillOrigin == FillOrigin::Right ? rect.x + rect.w - w : rect.x;
        DrawQuad(args.context, texture.get(), rect, {x, rect.y, w, rect.h}, color);
        break;
    }
    case FillMethod::Vertical:
    {
        const float h = rect.h * a;
        const float y = m_fillOrigin == FillOrigin::Bottom ? rect.y + rect.h - h : rect.y;
        DrawQuad(args.context, texture.get(), rect, {rect.x, y, rect.w, h}, color);
        break;
    }
    case FillMethod::Radial360:
        DrawRadial(args.context, texture.get(), rect, a, m_fillOrigin, m_clockwise, color);
        break;
    case FillMethod::None:
        break;
    }
}

} // namespace engine::ui
