#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventList.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

/// What happens when the content is dragged past the viewport's edges.
enum class MovementType
{
    Unrestricted, ///< nothing
    Elastic,      ///< it stretches while dragged and springs back when released
    Clamped,      ///< it stops at the edge
};

/// Drags its content (a child of the viewport) within the viewport, and lets it glide on after
/// release with a velocity that decays by the deceleration rate. The mouse wheel over the view
/// scrolls it by k_wheelStep per step (a view that only scrolls sideways takes the wheel's up and
/// down too), never past the content's edges. Runs on unscaled time, so it scrolls in a paused
/// game. The content position is the content's anchored position.
class ScrollView : public Behaviour, public PointerHandler
{
public:
    /// Canvas units one wheel step moves the content.
    static constexpr float k_wheelStep = 80.0f;

    void SetContent(RectTransform* content) { m_content = Ref<RectTransform>(content); }
    RectTransform* Content() const { return m_content.Get(); }
    /// The visible window; the scroll view's own rectangle when none is set.
    void SetViewport(RectTransform* viewport) { m_viewport = Ref<RectTransform>(viewport); }
    void SetHorizontal(bool on) { m_horizontal = on; }
    void SetVertical(bool on) { m_vertical = on; }
    bool Horizontal() const { return m_horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetMovementType(MovementType type) { m_movement = type; }
    /// Seconds the elastic spring takes to bring the content back.
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool on) { m_inertia = on; }
    /// Fraction of the velocity kept after one second, 0 to 1.
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    float DecelerationRate() const { return m_decelerationRate; }

    /// Canvas units per second, in the content's parent's units.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    Vec2 ContentPosition() const;
    /// Moves the content (its anchored position); raises OnValueChanged when it moved.
    void SetContentPosition(Vec2 position);
    /// Stops any gliding: the velocity becomes zero.
    void StopMovement() { m_velocity = {}; }
    /// Scrolls the least that brings `target` (canvas units) into the visible window, along the
    /// axes it scrolls, within the content's bounds unless the movement is unrestricted.
    void Reveal(const RectF& target);
    bool Dragging() const { return m_dragging; }

    /// Called with the new content position.
    EventList<Vec2>& OnValueChanged() { return m_onValueChanged; }

    bool AcceptsDrag() const override { return true; }
    void OnPotentialDrag(const PointerData& pointer) override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    /// How far the content, if placed at `position`, must move to be within the viewport.
    Vec2 BoundsOffset(Vec2 position) const;
    /// Scale of the content's parent units to canvas units.
    Vec2 ParentScale() const;
    /// Moves the content by this frame's wheel steps when the mouse is over the view.
    void ApplyWheel();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    Vec2 m_velocity;
    Vec2 m_previousPosition;
    bool m_dragging = false;
    PointerId m_dragPointer = k_mousePointer;
    Vec2 m_dragStartPointer;
    Vec2 m_dragStartContent;
    EventList<Vec2> m_onValueChanged;
};

} // namespace engine::ui
