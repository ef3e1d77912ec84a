/*
 * Scrolls a content node inside a viewport by dragging, wheel, gliding and springing back, always
 * by changing the content's anchored position. Pointer events place the content directly during a
 * drag, while LateUpdate applies the wheel, measures the drag speed, and after release uses that
 * speed to glide or spring. BoundsOffset is the shared edge test: it tells how far a proposed
 * position must be corrected. Rectangles are compared in canvas units and the results divided by
 * the parent's scale, because the anchored position is in the parent's units.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::ui
{

namespace
{

/// Speed below which gliding stops, canvas units per second.
constexpr float k_restSpeed = 1.0f;

/// How far content dragged `overstretch` past an edge shows: less and less as it goes further.
float RubberDelta(float overstretch, float viewSize)
{
    if (viewSize <= 0.0f)
    {
        return 0.0f;
    }
    const float sign = overstretch < 0.0f ? -1.0f : 1.0f;
    // Starts at a little over half the pull and approaches, but never reaches, the view size. For
    // a pull of 100 in a 400 wide view it gives about 48.
    return (1.0f - 1.0f / (std::abs(overstretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

/// A critically damped step from `current` towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps a smooth time of zero from dividing by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the step blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Reaching or passing the target counts as arrival: snap to it and drop the speed, so the
    // spring does not swing back and forth.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Returns a reference, so LateUpdate can run one loop body for both axes and write straight into
// the vector.
float& Axis(Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

Vec2 ScrollView::ContentPosition() const
{
    const RectTransform* content = m_content.Get();
    return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 position)
{
    RectTransform* content = m_content.Get();
    // LateUpdate calls this even when nothing moves; the comparison keeps listeners from being
    // called for an unchanged position.
    if (!content || content->AnchoredPosition() == position)
    {
        return;
    }
    content->SetAnchoredPosition(position);
    m_onValueChanged.Invoke("scroll view \"" + gameObject().Name() + "\" moved", position);
}

void ScrollView::Reveal(const RectF& target)
{
    if (!m_content.Get())
    {
        return;
    }
    const RectTransform* viewport = m_viewport.Get();
    const RectF view = viewport ? viewport->CanvasRect() : RectTransform::LayoutOf(gameObject()).CanvasRect();
    auto axis = [](float tMin, float tSize, float vMin, float vSize)
    {
        // A target that starts before the view, or is too large for it, is lined up with the
        // view's start edge. Otherwise just its far end is brought in: in a view from 0 to 400, a
        // target from 450 to 550 gives -150.
        if (tMin < vMin || tSize > vSize)
        {
            return vMin - tMin;
        }
        if (tMin + tSize > vMin + vSize)
        {
            return vMin + vSize - (tMin + tSize);
        }
        return 0.0f;
    };
    const Vec2 scale = ParentScale();
    Vec2 position = ContentPosition();
    if (m_horizontal && scale.x != 0.0f)
    {
        position.x += axis(target.x, target.w, view.x, view.w) / scale.x;
    }
    if (m_vertical && scale.y != 0.0f)
    {
        position.y += axis(target.y, target.h, view.y, view.h) / scale.y;
    }
    if (m_movement != MovementType::Unrestricted)
    {
        // Lining up a target near the content's end could pull the content off its edge, so the
        // result is brought back within bounds.
        position += BoundsOffset(position);
    }
    // Leftover glide would carry the target away again on the next LateUpdate.
    StopMovement();
    SetContentPosition(position);
}

// Leaves out the content's own scale, since moving the anchored position is affected by the scales
// above the content and not by its own.
Vec2 ScrollView::ParentScale() const
{
    const RectTransform* content = m_content.Get();
    if (!content || !content->transform().Parent())
    {
        return {1.0f, 1.0f};
    }
    return RectTransform::LayoutOf(content->transform().Parent()->gameObject()).frame.scale;
}

Vec2 ScrollView::BoundsOffset(Vec2 position) const
{
    const RectTransform* content = m_content.Get();
    if (!content)
    {
        return {};
    }
    const RectTransform* viewport = m_viewport.Get();
    const RectF view = viewport ? viewport->CanvasRect() : RectTransform::LayoutOf(gameObject()).CanvasRect();
    const Vec2 scale = ParentScale();
    RectF c = content->CanvasRect();
    // Tests a position without applying it: the current canvas rectangle is shifted by the
    // difference, so nothing moves and no event is raised.
    const Vec2 shift = position - content->AnchoredPosition();
    c.x += shift.x * scale.x;
    c.y += shift.y * scale.y;

    Vec2 offset;
    auto axis = [](float cMin, float cSize, float vMin, float vSize)
    {
        // Content smaller than the view stays at the view's start edge.
        if (cSize <= vSize || cMin > vMin)
        {
            return vMin - cMin;
        }
        // The content ends before the view does. Content 1000 wide at -700 ends at 300; in a view
        // from 0 to 400 it must move by +100.
        if (cMin + cSize < vMin + vSize)
        {
            return vMin + vSize - (cMin + cSize);
        }
        return 0.0f;
    };
    if (m_horizontal)
    {
        offset.x = axis(c.x, c.w, view.x, view.w) / (scale.x != 0.0f ? scale.x : 1.0f);
    }
    if (m_vertical)
    {
        offset.y = axis(c.y, c.h, view.y, view.h) / (scale.y != 0.0f ? scale.y : 1.0f);
    }
    return offset;
}

void ScrollView::OnPotentialDrag(const PointerData& /*pointer*/)
{
    // Pressing on gliding content stops it at once, before the drag threshold is passed.
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerData& pointer)
{
    if (m_dragging || !m_content)
    {
        return; // a second finger does not take over the drag
    }
    m_dragging = true;
    m_dragPointer = pointer.id;
    // From where the pointer went down, so the content stays under the finger past the threshold.
    m_dragStartPointer = pointer.pressPosition;
    m_dragStartContent = ContentPosition();
    m_previousPosition = m_dragStartContent;
}

void ScrollView::OnDrag(const PointerData& pointer)
{
    if (!m_dragging || pointer.id != m_dragPointer)
    {
        return;
    }
    const Vec2 scale = ParentScale();
    // Measured from the start of the drag rather than from the last event, so the edge correction
    // below is applied to the raw pull and does not build up from event to event.
    const Vec2 moved = pointer.position - m_dragStartPointer;
    Vec2 position = m_dragStartContent;
    if (m_horizontal)
    {
        position.x += scale.x != 0.0f ? moved.x / scale.x : 0.0f;
    }
    if (m_vertical)
    {
        position.y += scale.y != 0.0f ? moved.y / scale.y : 0.0f;
    }
    const Vec2 offset = BoundsOffset(position);
    if (m_movement == MovementType::Clamped)
    {
        position += offset;
    }
    else if (m_movement == MovementType::Elastic)
    {
        const RectTransform* viewport = m_viewport.Get();
        const RectF view = viewport ? viewport->Rect() : RectTransform::LayoutOf(gameObject()).rect;
        if (offset.x != 0.0f)
        {
            // Adding the offset alone would put the content exactly on the edge; subtracting the
            // damped pull lets part of it show. Pulled 100 past the start of a 400 wide view, the
            // offset is -100 and the content rests about 48 past the edge.
            position.x = position.x + offset.x - RubberDelta(offset.x, view.w);
        }
        if (offset.y != 0.0f)
        {
            position.y = position.y + offset.y - RubberDelta(offset.y, view.h);
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerData& pointer)
{
    // Another pointer going up must not end the drag. The velocity is left as it is, so LateUpdate
    // continues from it.
    if (pointer.id == m_dragPointer)
    {
        m_dragging = false;
    }
}

void ScrollView::OnDisable()
{
    // Ends the drag here so that the view does not come back still tied to the old pointer when it
    // is enabled again.
    m_dragging = false;
    StopMovement();
}

void ScrollView::ApplyWheel()
{
    const Input* input = world().Service<Input>();
    const CanvasSystem* canvases = world().Service<CanvasSystem>();
    if (!input || !canvases || m_dragging ||
        (input->MouseWheel().x == 0.0f && input->MouseWheel().y == 0.0f) || canvases->PointerBlocked())
    {
        return;
    }
    bool over = false;
    // Climbs from the topmost hit through its parents, so the wheel works over the content's own
    // widgets but not over something outside this view that covers it.
    for (const GameObject* hit = canvases->HitTest(input->MousePosition()); hit && !over;
         hit = hit->transform().Parent() ? &hit->transform().Parent()->gameObject() : nullptr)
    {
        over = hit == &gameObject();
    }
    if (!over)
    {
        return;
    }
    const Vec2 wheel = input->MouseWheel();
    const Vec2 scale = ParentScale();
    Vec2 position = ContentPosition();
    // Away from the player shows what is above (or, sideways only, to the left): the content moves
    // down or right.
    if (m_vertical)
    {
        position.y += wheel.y * k_wheelStep / scale.y;
    }
    if (m_horizontal)
    {
        // A view that also scrolls vertically leaves the up and down wheel to that axis; a
        // sideways one adds it here, so one step up moves the content 80 canvas units to the
        // right.
        const float steps = m_vertical ? -wheel.x : wheel.y - wheel.x;
        position.x += steps * k_wheelStep / scale.x;
    }
    if (m_movement != MovementType::Unrestricted)
    {
        // Applies to elastic views too, so the wheel stops at the edge without stretching past it.
        position = position + BoundsOffset(position);
    }
    m_velocity = {};
    SetContentPosition(position);
}

void ScrollView::LateUpdate()
{
    const float dt = time().UnscaledDeltaTime();
    // A zero time step would divide by zero in the drag speed below.
    if (!m_content || dt <= 0.0f)
    {
        return;
    }
    // Runs before the position is read, so the glide and the bounds below start from the scrolled
    // place.
    ApplyWheel();
    Vec2 position = ContentPosition();
    if (!m_dragging)
    {
        const Vec2 offset = BoundsOffset(position);
        for (int axis = 0; axis < 2; ++axis)
        {
            float& v = Axis(m_velocity, axis);
            float& p = Axis(position, axis);
            if (!(axis == 0 ? m_horizontal : m_vertical))
            {
                // Clears speed set from outside or measured during a drag, so it cannot take
                // effect if the axis is switched on later.
                v = 0.0f;
                continue;
            }
            const float out = axis == 0 ? offset.x : offset.y;
            if (m_movement == MovementType::Elastic && out != 0.0f)
            {
                // The spring uses the same velocity as the glide, so content that glides over an
                // edge slows down and returns smoothly instead of stopping dead.
                p = SmoothDamp(p, p + out, v, m_elasticity, dt);
            }
            else if (m_inertia)
            {
                // Raising the rate to the elapsed time makes the decay independent of the frame
                // rate. At 0.135, a speed of 1000 falls to 135 after one second, however many
                // frames that takes.
                v *= std::pow(m_decelerationRate, dt);
                if (std::abs(v) < k_restSpeed)
                {
                    v = 0.0f;
                }
                p += v * dt;
            }
            else
            {
                v = 0.0f;
            }
        }
        if (m_movement == MovementType::Clamped)
        {
            // Checked after the glide step, which may just have crossed an edge. The speed on that
            // axis is cleared so it does not keep pushing against the edge.
            const Vec2 clamp = BoundsOffset(position);
            if (clamp.x != 0.0f)
            {
                position.x += clamp.x;
                m_velocity.x = 0.0f;
            }
            if (clamp.y != 0.0f)
            {
                position.y += clamp.y;
                m_velocity.y = 0.0f;
            }
        }
        SetContentPosition(position);
    }
    else if (m_inertia)
    {
        // The release velocity follows the recent drag speed, smoothed over about 0.1 s.
        const Vec2 dragVelocity = (position - m_previousPosition) / dt;
        // Capped at 1 so that frames longer than 0.1 s do not overshoot the measured speed.
        // Because this runs on every frame of the drag, holding the pointer still lets the speed
        // fade, and a release after a pause does not fling the content.
        const float blend = std::min(1.0f, dt * 10.0f);
        m_velocity = m_velocity + (dragVelocity - m_velocity) * blend;
    }
    // Read back after all changes, as the starting point for the next frame's drag speed.
    m_previousPosition = ContentPosition();
}

} // namespace engine::ui
