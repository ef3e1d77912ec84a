#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine
{
class GameObject;
}

namespace engine::ui
{

/// Maps a node's local canvas units to canvas units: canvas = offset + scale * local, per axis.
/// Local scales of the nodes above make it; rotation is not applied to interface nodes.
struct CanvasFrame
{
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};

    Vec2 Apply(Vec2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
    RectF Apply(const RectF& local) const
    {
        const Vec2 min = Apply(Vec2{local.x, local.y});
        return {min.x, min.y, local.w * scale.x, local.h * scale.y};
    }
    Vec2 Inverse(Vec2 canvas) const
    {
        return {scale.x != 0.0f ? (canvas.x - offset.x) / scale.x : 0.0f,
                scale.y != 0.0f ? (canvas.y - offset.y) / scale.y : 0.0f};
    }
};

/// A laid-out node: its rectangle in local units and the frame that maps local units to the canvas.
struct RectLayout
{
    RectF rect;
    CanvasFrame frame;

    RectF CanvasRect() const { return frame.Apply(rect); }
};

/// Rectangle of an interface node relative to its parent's rectangle, in canvas units (the
/// 1280 x 720 reference canvas grown to the output's aspect). Canvas units run x right and y down
/// from the top-left corner; anchors and the pivot are fractions of the parent's size and of the
/// node's own size, (0, 0) being the top-left. The node's Transform parent is its layout parent;
/// a node without a RectTransform takes its parent's rectangle, and a Canvas object covers the
/// whole canvas. The Transform's local scale scales the node and its children about the pivot.
class RectTransform : public Component
{
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max)
    {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    /// Pivot position relative to the point between the anchors that the pivot marks, canvas units.
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { m_anchoredPosition = position; }
    /// Size minus the distance between the anchors, canvas units (the size when both anchors meet).
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 size) { m_sizeDelta = size; }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }

    /// Anchors both corners at `anchor` with the pivot there too: a `size` box whose pivot sits
    /// `position` away from that point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretches over the parent with `inset` canvas units left free on every side.
    void Stretch(float inset = 0.0f);

    /// Lays this node out inside `parent`.
    RectLayout Layout(const RectLayout& parent) const;
    /// This node's rectangle in its own local units (before the scales above it).
    RectF Rect() const;
    /// This node's rectangle in canvas units, scales applied.
    RectF CanvasRect() const;
    /// The layout of any interface object, walking its parents up to its Canvas.
    static RectLayout LayoutOf(const GameObject& object);

private:
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0f, 100.0f};
    Vec2 m_pivot{0.5f, 0.5f};
};

/// True when `point` lies inside `rect` (edges included).
bool Contains(const RectF& rect, Vec2 point);
/// The overlap of two rectangles; zero-sized when they do not overlap.
RectF Intersect(const RectF& a, const RectF& b);

} // namespace engine::ui
