/*
 * Holds a value within a range and mirrors it in the anchors of an optional fill and handle.
 * Pointer positions become a fraction of the track, then a value through SetNormalizedValue, and
 * end in Set, which clamps, rounds, updates the anchors and notifies. Unlike a scroll bar there is
 * no grab offset, so a press anywhere moves the value to the pointer at once.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::ui
{

namespace
{

/// The rectangle a pointer position is measured along: the handle's or fill's container.
RectF TrackRect(const Component& self, const RectTransform* handle, const RectTransform* fill)
{
    for (const RectTransform* part : {handle, fill})
    {
        if (part && part->transform().Parent())
        {
            return RectTransform::LayoutOf(part->transform().Parent()->gameObject()).CanvasRect();
        }
    }
    return RectTransform::LayoutOf(self.gameObject()).CanvasRect();
}

} // namespace

void Slider::SetRange(float min, float max)
{
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    // Both bounds are stored first because Set clamps against them, and std::clamp needs them in
    // order. SetRange(10, 2) gives 2 to 10, and a value of 0 becomes 2 and raises the event.
    Set(m_value, true);
}

float Slider::NormalizedValue() const
{
    // An empty range reports 0 instead of dividing by zero; in a range of 2 to 10, a value of 4
    // gives 0.25.
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    Set(m_value, true);
}

void Slider::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_fill = Ref<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_handle = Ref<RectTransform>(handle);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify)
{
    float v = std::clamp(value, m_min, m_max);
    if (m_wholeNumbers)
    {
        v = std::round(v);
    }
    // Compared after rounding, so dragging from 3.2 to 3.4 with whole numbers stays at 3 and
    // raises no event.
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    if (changed && notify)
    {
        m_onValueChanged.Invoke("slider \"" + gameObject().Name() + "\" value changed", v);
    }
}

void Slider::SetFromPointer(Vec2 canvasPosition)
{
    const RectF track = TrackRect(*this, m_handle.Get(), m_fill.Get());
    const bool horizontal = IsHorizontal(m_direction);
    const float length = horizontal ? track.w : track.h;
    // A track without length cannot be divided by, so the value is left as it is.
    if (length <= 0.0f)
    {
        return;
    }
    float t = horizontal ? (canvasPosition.x - track.x) / length : (canvasPosition.y - track.y) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    if (IsReversed(m_direction))
    {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    const float at = IsReversed(m_direction) ? 1.0f - t : t;
    const bool horizontal = IsHorizontal(m_direction);
    if (RectTransform* fill = m_fill.Get())
    {
        // A reversed fill grows from the far end: at a fraction of 0.25 it covers 0.75 to 1 and
        // the handle sits at 0.75.
        const float from = IsReversed(m_direction) ? at : 0.0f;
        const float to = IsReversed(m_direction) ? 1.0f : at;
        fill->SetAnchors(horizontal ? Vec2{from, 0.0f} : Vec2{0.0f, from},
                         horizontal ? Vec2{to, 1.0f} : Vec2{1.0f, to});
    }
    if (RectTransform* handle = m_handle.Get())
    {
        handle->SetAnchors(horizontal ? Vec2{at, 0.0f} : Vec2{0.0f, at},
                           horizontal ? Vec2{at, 1.0f} : Vec2{1.0f, at});
    }
}

} // namespace engine::ui
