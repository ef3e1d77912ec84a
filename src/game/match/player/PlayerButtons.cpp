/*
 * Turns presses and releases of the on-screen buttons into calls on the human's controller.
 * Binding happens in Awake and again in Start, while each event looks the controller up afresh
 * through the hub, so a press before the hub is linked does nothing. Every frame the action
 * buttons' names are brought into line with the control layout, and destruction removes the
 * subscriptions.
 */
#include "game/match/player/PlayerButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/match/Scripts.h"
#include "game/match/player/ControlLayout.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"

namespace game
{

PlayerMovement* PlayerButtons::Movement()
{
    return scr ? scr->pMov : nullptr;
}

void PlayerButtons::Bind(Binding& binding, engine::ui::Button* button, Operation press, Operation release)
{
    // Skipping a button that is already bound keeps Start from subscribing a second time, which
    // would run each operation twice per press.
    if (!button || binding.button.Get() == button)
    {
        return;
    }
    binding.button = engine::Ref<engine::ui::Button>(button);
    // The handlers capture `this`, so the ids are kept for OnDestroy to remove them.
    binding.pressId = button->OnPress().Add(
        [this, press]
        {
            if (PlayerMovement* movement = Movement())
            {
                (movement->*press)();
            }
        });
    binding.releaseId = button->OnRelease().Add(
        [this, release]
        {
            if (PlayerMovement* movement = Movement())
            {
                (movement->*release)();
            }
        });
}

void PlayerButtons::BindAll()
{
    Bind(m_bindings[0], moveLeft, &PlayerMovement::MoveLeft, &PlayerMovement::MoveLeftEnd);
    Bind(m_bindings[1], moveRight, &PlayerMovement::MoveRight, &PlayerMovement::MoveRightEnd);
    Bind(m_bindings[2], leftAction, &PlayerMovement::Left_JK_Button, &PlayerMovement::Left_JK_EndButton);
    Bind(m_bindings[3], rightAction, &PlayerMovement::Right_JK_Button, &PlayerMovement::Right_JK_EndButton);
    Bind(m_bindings[4], overHead, &PlayerMovement::KickOverHead, &PlayerMovement::KickOverHeadEnd);
    NameActions();
}

void PlayerButtons::Awake()
{
    BindAll();
}

void PlayerButtons::Start()
{
    BindAll();
}

void PlayerButtons::Update()
{
    NameActions();
}

void PlayerButtons::NameActions()
{
    Movement();
    // Without a hub or progress store the layout counts as 0, which gives the neutral names.
    const int layout = scr && scr->alPrScr ? scr->alPrScr->controls : 0;
    // The remembered layout starts at -1, so layout 0 is still applied on the first call.
    if (layout == m_namedLayout)
    {
        return;
    }
    m_namedLayout = layout;
    const std::optional<bool> leftJumps = ActionIsJump(layout, true);
    const std::optional<bool> rightJumps = ActionIsJump(layout, false);
    // An empty answer means the layout gives the button no action; otherwise true names it as jump
    // and false as kick.
    const char* leftName = !leftJumps ? k_leftAction : *leftJumps ? k_jump : k_kick;
    const char* rightName = !rightJumps ? k_rightAction : *rightJumps ? k_jump : k_kick;
    if (leftAction)
    {
        leftAction->gameObject().SetName(leftName);
    }
    if (rightAction)
    {
        rightAction->gameObject().SetName(rightName);
    }
}

void PlayerButtons::OnDestroy()
{
    for (Binding& binding : m_bindings)
    {
        if (engine::ui::Button* button = binding.button.Get())
        {
            button->OnPress().Remove(binding.pressId);
            button->OnRelease().Remove(binding.releaseId);
        }
        binding.button = {};
    }
}

} // namespace game
