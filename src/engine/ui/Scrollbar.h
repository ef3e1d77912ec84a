#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventList.h"
#include "engine/ui/Direction.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

/// A value from 0 to 1 shown by a handle that covers `Size` of the track (the handle's parent
/// rectangle, else the scroll bar's own). Dragging the handle moves it; pressing the track
/// beside it centres the handle there first.
class Scrollbar : public Behaviour, public PointerHandler
{
public:
    float Value() const { return m_value; }
    /// Clamped to 0..1; raises OnValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Fraction of the track the handle covers, 0 to 1.
    float Size() const { return m_size; }
    void SetSize(float size);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    void SetHandleRect(RectTransform* handle);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    /// Called with the new value; exceptions are logged and contained.
    EventList<float>& OnValueChanged() { return m_onValueChanged; }

    bool AcceptsPress() const override { return m_interactable; }
    bool AcceptsDrag() const override { return m_interactable; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override { SetFromPointer(pointer.position); }

    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vec2 canvasPosition);
    void UpdateVisuals();
    RectF TrackRect() const;

    float m_value = 0.0f;
    float m_size = 0.2f;
    float m_grabOffset = 0.0f; ///< pointer minus handle centre along the track, canvas units
    bool m_interactable = true;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_handle;
    EventList<float> m_onValueChanged;
};

} // namespace engine::ui
