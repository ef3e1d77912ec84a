/*
 * Waits for its animation's closing event, hooked in Awake, then stops the animator and hides its
 * object.
 */
#include "game/match/stadium/Star.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include <string>

namespace game
{

void Star::Awake()
{
    if (!anim)
    {
        anim = gameObject().GetComponent<engine::Animator>();
    }
    if (anim)
    {
        anim->RegisterEventHook(std::string(k_disableEvent), *this, [this] { DisableAnimator(); });
    }
}

void Star::DisableAnimator()
{
    if (anim)
    {
        anim->SetEnabled(false);
        // The animator may sit on another object, so that one is hidden.
        anim->gameObject().SetActive(false);
    }
}

} // namespace game
