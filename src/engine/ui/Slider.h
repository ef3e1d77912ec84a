#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventList.h"
#include "engine/ui/Direction.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

/// A value between a minimum and a maximum, set by pressing or dragging along the track. The
/// track is the handle's parent rectangle (else the fill's parent, else the slider's own); the
/// fill rectangle's anchors cover the part from the minimum to the value and the handle's
/// anchors sit at the value.
class Slider : public Behaviour, public PointerHandler
{
public:
    float Min() const { return m_min; }
    float Max() const { return m_max; }
    /// Sets the range (swapped when `max` < `min`) and clamps the value into it.
    void SetRange(float min, float max);
    float Value() const { return m_value; }
    /// Clamped (and rounded with whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_min + (m_max - m_min) * t); }
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    /// Called with the new value; exceptions are logged and contained.
    EventList<float>& OnValueChanged() { return m_onValueChanged; }

    bool AcceptsPress() const override { return m_interactable; }
    bool AcceptsDrag() const override { return m_interactable; }
    void OnPointerDown(const PointerData& pointer) override { SetFromPointer(pointer.position); }
    void OnDrag(const PointerData& pointer) override { SetFromPointer(pointer.position); }

    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vec2 canvasPosition);
    void UpdateVisuals();

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    bool m_interactable = true;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    EventList<float> m_onValueChanged;
};

} // namespace engine::ui
