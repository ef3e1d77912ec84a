/*
 * Keeps the list of pointers holding a button and turns its changes into events and a tint. The
 * list going from empty to one holder raises press, and going back to empty raises release, with a
 * click if the last pointer asks for one. Each change of state ends in ApplyTint, which runs
 * before the handlers so that they see the new look.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::ui
{

void Button::Awake()
{
    ApplyTint();
}

void Button::SetInteractable(bool interactable)
{
    if (m_interactable == interactable)
    {
        return;
    }
    m_interactable = interactable;
    if (!interactable)
    {
        // The flag is already off, so the release handlers find the button disabled. Without
        // holders this does nothing, hence the ApplyTint below.
        ReleaseAll();
    }
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = m_target.Get(); old && old != graphic)
    {
        old->SetStateTint(Color{});
    }
    m_target = Ref<Graphic>(graphic);
    // Remembers even a null choice, so ApplyTint does not look up a graphic on the object instead.
    m_targetChosen = true;
    ApplyTint();
}

void Button::SetTints(Color normal, Color pressed, Color disabled)
{
    m_normalTint = normal;
    m_pressedTint = pressed;
    m_disabledTint = disabled;
    ApplyTint();
}

void Button::Press(PointerId source)
{
    if (!m_interactable || std::find(m_holders.begin(), m_holders.end(), source) != m_holders.end())
    {
        return;
    }
    m_holders.push_back(source);
    if (m_holders.size() == 1)
    {
        ApplyTint();
        m_onPress.Invoke(EventName("press"));
    }
}

void Button::Release(PointerId source, bool click)
{
    auto it = std::find(m_holders.begin(), m_holders.end(), source);
    if (it == m_holders.end())
    {
        return;
    }
    m_holders.erase(it);
    if (!m_holders.empty())
    {
        // With two fingers down, lifting the first ends here without an event, even if it asked
        // for a click; the second one's `click` decides.
        return;
    }
    ApplyTint();
    m_onRelease.Invoke(EventName("release"));
    if (click)
    {
        m_onClick.Invoke(EventName("click"));
    }
}

void Button::OnDisable()
{
    ReleaseAll();
}

void Button::ReleaseAll()
{
    if (m_holders.empty())
    {
        return;
    }
    // Emptied before the handlers run, so IsPressed() is false for them and a nested ReleaseAll
    // returns at once.
    m_holders.clear();
    ApplyTint();
    m_onRelease.Invoke(EventName("release"));
}

void Button::ApplyTint()
{
    if (!m_targetChosen && !m_target)
    {
        // Found when first needed, so the graphic may be added after the button.
        m_target = Ref<Graphic>(gameObject().GetComponent<Graphic>());
    }
    if (Graphic* target = m_target.Get())
    {
        target->SetStateTint(!m_interactable ? m_disabledTint : IsPressed() ? m_pressedTint : m_normalTint);
    }
}

std::string Button::EventName(const char* event) const
{
    return std::string("button \"") + gameObject().Name() + "\" " + event;
}

bool Button::Step(int direction)
{
    if (!m_interactable || m_onStep.Size() == 0)
    {
        return false;
    }
    m_onStep.Invoke(EventName("step"), direction);
    return true;
}

} // namespace engine::ui
