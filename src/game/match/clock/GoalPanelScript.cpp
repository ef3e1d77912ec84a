/*
 * Starts the goal panel's animations through named triggers. Stars are paired by index across two
 * lists, with the animator list setting the number of rounds; the referee has one trigger per
 * side.
 */
#include "game/match/clock/GoalPanelScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Logger.h"
#include "engine/ui/Image.h"

#include <string>

namespace game
{

void GoalPanelScript::PlayStarsAnim()
{
    // A mismatch is only logged. With three animators and two images the third star still gets its
    // trigger; with two animators and three images the third image is never touched.
    if (starsAnim.size() != starsIm.size())
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "GoalPanelScript on \"" + gameObject().Name() +
                                            "\": starsAnim and starsIm differ in length; give each star "
                                            "an image and an animator");
    }
    for (std::size_t i = 0; i < starsAnim.size(); ++i)
    {
        if (i < starsIm.size() && starsIm[i])
        {
            starsIm[i]->gameObject().SetActive(true);
            starsIm[i]->SetEnabled(true);
        }
        engine::Animator* star = starsAnim[i];
        if (!star)
        {
            continue;
        }
        star->gameObject().SetActive(true);
        star->SetEnabled(true);
        const std::string trigger = "call" + std::to_string(i);
        // Clears a trigger still pending from an earlier goal, so that star 0, for instance,
        // starts from one fresh "call0".
        star->ResetTrigger(trigger);
        star->SetTrigger(trigger);
    }
}

void GoalPanelScript::RefereeAnimRight()
{
    if (refAnim)
    {
        refAnim->SetTrigger("right");
    }
}

void GoalPanelScript::RefereeAnimLeft()
{
    if (refAnim)
    {
        refAnim->SetTrigger("left");
    }
}

} // namespace game
