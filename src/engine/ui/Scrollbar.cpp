/*
 * Keeps a value from 0 to 1 and the anchors of a handle in step. Presses and drags go through
 * SetFromPointer, which turns a canvas position into a value; Set then clamps it, moves the handle
 * and notifies listeners. OnPointerDown has to come before the drags of a gesture, because it
 * records the grab offset they subtract.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace engine::ui
{

void Scrollbar::SetSize(float size)
{
    m_size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle)
{
    m_handle = Ref<RectTransform>(handle);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify)
{
    const float v = std::clamp(value, 0.0f, 1.0f);
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    // The value and handle are already updated here, so a listener that reads Value() gets the new
    // number.
    if (changed && notify)
    {
        m_onValueChanged.Invoke("scroll bar \"" + gameObject().Name() + "\" value changed", v);
    }
}

RectF Scrollbar::TrackRect() const
{
    const RectTransform* handle = m_handle.Get();
    if (handle && handle->transform().Parent())
    {
        return RectTransform::LayoutOf(handle->transform().Parent()->gameObject()).CanvasRect();
    }
    return RectTransform::LayoutOf(gameObject()).CanvasRect();
}

void Scrollbar::OnPointerDown(const PointerData& pointer)
{
    const bool horizontal = IsHorizontal(m_direction);
    m_grabOffset = 0.0f;
    if (const RectTransform* handle = m_handle.Get())
    {
        const RectF h = handle->CanvasRect();
        if (Contains(h, pointer.position))
        {
            // Without this offset the first drag would make the handle jump until its centre sat
            // under the pointer.
            m_grabOffset = horizontal ? pointer.position.x - (h.x + h.w * 0.5f)
                                      : pointer.position.y - (h.y + h.h * 0.5f);
            return; // grabbing the handle does not move it
        }
    }
    SetFromPointer(pointer.position);
}

void Scrollbar::SetFromPointer(Vec2 canvasPosition)
{
    const RectF track = TrackRect();
    const bool horizontal = IsHorizontal(m_direction);
    const float length = horizontal ? track.w : track.h;
    const float handleLength = length * m_size;
    const float free = length - handleLength;
    // A handle as long as the track has no travel, so the value stays and the division below never
    // sees zero. On a 200-unit track with size 0.2, the handle takes 40 and 160 is free; a pointer
    // at 100 gives (100 - 20) / 160 = 0.5.
    if (free <= 0.0f)
    {
        return;
    }
    const float along = (horizontal ? canvasPosition.x - track.x : canvasPosition.y - track.y) - m_grabOffset;
    float t = std::clamp((along - handleLength * 0.5f) / free, 0.0f, 1.0f);
    if (IsReversed(m_direction))
    {
        t = 1.0f - t;
    }
    SetValue(t);
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handle.Get();
    if (!handle)
    {
        return;
    }
    const float position = IsReversed(m_direction) ? 1.0f - m_value : m_value;
    // The handle's start travels over what its size leaves free, so it stays inside the track:
    // value 0.5 with size 0.2 spans 0.4 to 0.6.
    const float start = position * (1.0f - m_size);
    const float end = start + m_size;
    if (IsHorizontal(m_direction))
    {
        handle->SetAnchors({start, 0.0f}, {end, 1.0f});
    }
    else
    {
        handle->SetAnchors({0.0f, start}, {1.0f, end});
    }
}

} // namespace engine::ui
