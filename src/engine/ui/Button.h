#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/input/EventList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <string>
#include <vector>

namespace engine::ui
{

/// A pressable widget. Each pointer (finger, mouse, or a virtual button named like the object)
/// that goes down over it presses it and keeps it until that pointer goes up, wherever it moved
/// to; several pointers may hold it, and several buttons may be held at once. Press is raised
/// by the first holder, release by the last; click follows a release over the button. The
/// target graphic (by default a Graphic on the same object) takes the state tint.
class Button : public Behaviour, public PointerHandler
{
public:
    bool Interactable() const { return m_interactable; }
    /// A button that stops being interactable is released (no click) and ignores new presses.
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    /// Tints multiplied into the target graphic's colour in each state.
    void SetTints(Color normal, Color pressed, Color disabled);

    /// Handlers; exceptions they throw are logged and contained.
    EventList<>& OnPress() { return m_onPress; }
    EventList<>& OnRelease() { return m_onRelease; }
    EventList<>& OnClick() { return m_onClick; }
    /// Left (-1) and right (+1) from the keyboard focus while focused: a slider's steps. A button
    /// with a handler here keeps the focus on those keys instead of passing it sideways.
    EventList<int>& OnStep() { return m_onStep; }
    /// Raises OnStep; false (nothing raised) when the button has no step handler or is not
    /// interactable.
    bool Step(int direction);

    bool IsPressed() const { return !m_holders.empty(); }
    /// Presses for `source` as a pointer would (keyboard shortcuts, tests); repeated presses by
    /// the same source count once. Ignored while not interactable.
    void Press(PointerId source);
    /// Releases `source`'s hold; with `click`, the last release raises the click too.
    void Release(PointerId source, bool click);

    bool AcceptsPress() const override { return m_interactable; }
    void OnPointerDown(const PointerData& pointer) override { Press(pointer.id); }
    void OnPointerUp(const PointerData& pointer, bool inside) override { Release(pointer.id, inside); }
    void OnPointerCancel(const PointerData& pointer) override { Release(pointer.id, false); }

    void Awake() override;
    void OnDisable() override;

private:
    void ReleaseAll();
    void ApplyTint();
    std::string EventName(const char* event) const;

    bool m_interactable = true;
    Ref<Graphic> m_target;
    bool m_targetChosen = false; ///< set by SetTargetGraphic; else a Graphic on the object
    Color m_normalTint{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<PointerId> m_holders;
    EventList<> m_onPress;
    EventList<> m_onRelease;
    EventList<> m_onClick;
    EventList<int> m_onStep;
};

} // namespace engine::ui
