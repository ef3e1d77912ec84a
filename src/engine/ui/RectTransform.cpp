/*
 * Computes where interface nodes lie from their anchors, pivot, offset and size. LayoutOf climbs
 * the Transform parents to a Canvas, then each node's Layout places it inside its parent's result
 * on the way back down. Nothing is cached, so every query repeats the climb and sees the current
 * values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui
{

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size)
{
    m_anchorMin = anchor;
    m_anchorMax = anchor;
    m_pivot = anchor;
    m_anchoredPosition = position;
    m_sizeDelta = size;
}

void RectTransform::Stretch(float inset)
{
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_pivot = {0.5f, 0.5f};
    m_anchoredPosition = {};
    // The size delta is added to the anchor span, so an inset of 10 in a 300 wide parent gives 300
    // - 20 = 280, centred with 10 free on each side.
    m_sizeDelta = {-2.0f * inset, -2.0f * inset};
}

RectLayout RectTransform::Layout(const RectLayout& parent) const
{
    const RectF& p = parent.rect;
    const Vec2 anchorMin{p.x + p.w * m_anchorMin.x, p.y + p.h * m_anchorMin.y};
    const Vec2 anchorMax{p.x + p.w * m_anchorMax.x, p.y + p.h * m_anchorMax.y};
    const Vec2 span = anchorMax - anchorMin;
    const Vec2 size = span + m_sizeDelta;
    // The pivot is placed first and the rectangle is built around it. In a 1000 wide parent at 0,
    // with anchors and pivot at 0.5, position 20 and size 100, the pivot lands at 520 and the left
    // edge at 470.
    const Vec2 pivot = anchorMin + Vec2{span.x * m_pivot.x, span.y * m_pivot.y} + m_anchoredPosition;

    RectLayout layout;
    layout.rect = {pivot.x - size.x * m_pivot.x, pivot.y - size.y * m_pivot.y, size.x, size.y};
    // Scaling about the pivot: local q maps to parent(pivot + (q - pivot) * s).
    const Vec2 s = transform().LocalScale();
    // The offset that keeps the pivot still under scaling. With the pivot at 520 and scale 2 it is
    // -520, so local 520 maps to 520 again while the left edge at 470 moves to 420.
    const Vec2 fixedPoint{pivot.x * (1.0f - s.x), pivot.y * (1.0f - s.y)};
    layout.frame.offset = parent.frame.Apply(fixedPoint);
    layout.frame.scale = {parent.frame.scale.x * s.x, parent.frame.scale.y * s.y};
    return layout;
}

RectF RectTransform::Rect() const
{
    return LayoutOf(gameObject()).rect;
}

RectF RectTransform::CanvasRect() const
{
    return LayoutOf(gameObject()).CanvasRect();
}

RectLayout RectTransform::LayoutOf(const GameObject& object)
{
    // A Canvas ends the climb, even if its object has parents or a RectTransform of its own.
    if (const Canvas* canvas = object.GetComponent<Canvas>())
    {
        return canvas->RootLayout();
    }
    RectLayout parent;
    if (Transform* up = object.transform().Parent())
    {
        parent = LayoutOf(up->gameObject());
    }
    else
    {
        // Loose node outside any canvas: lay it out in the reference canvas.
        parent.rect = {0.0f, 0.0f, k_referenceSize.x, k_referenceSize.y};
    }
    const RectTransform* own = object.GetComponent<RectTransform>();
    // Without a RectTransform the parent's layout passes through unchanged, so that object's local
    // scale has no effect on its children.
    return own ? own->Layout(parent) : parent;
}

bool Contains(const RectF& rect, Vec2 point)
{
    return point.x >= rect.x && point.y >= rect.y && point.x <= rect.x + rect.w && point.y <= rect.y + rect.h;
}

RectF Intersect(const RectF& a, const RectF& b)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Clamping at zero keeps a gap from becoming a negative size: spans 0 to 100 and 150 to 200
    // give 100 - 150, which becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace engine::ui
