/*
 * Lets the goal banner put itself away: Awake hooks the animation's closing event to the method
 * that disables the animator and hides its object.
 */
#include "game/match/clock/GoalScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Logger.h"

namespace game
{

void GoalScript::Awake()
{
    if (!anim)
    {
        anim = gameObject().GetComponent<engine::Animator>();
    }
    if (!anim)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "GoalScript on \"" + gameObject().Name() +
                                            "\" has no animator: put it on the goal banner or set anim");
        return;
    }
    anim->RegisterEventHook("DisableAnimator", *this, [this] { DisableAnimator(); });
}

void GoalScript::DisableAnimator()
{
    // The hook outlives the check in Awake, and anim is a public field that may have been cleared
    // since.
    if (!anim)
    {
        return;
    }
    anim->SetEnabled(false);
    anim->gameObject().SetActive(false);
}

} // namespace game
