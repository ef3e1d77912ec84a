/*
 * Turns the closing events of the caption animations into the next step of the practice's
 * sequence. In Awake each script hooks a handler to the animator on its own object, so that
 * animator must already be there. One handler sets a trigger, the other replaces a text.
 */
#include "game/match/practice/PracticeTexts.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/match/practice/Practice.h"

#include <string>

namespace game
{

void PracticeText_Player::Awake()
{
    if (auto* own = gameObject().GetComponent<engine::Animator>())
    {
        own->RegisterEventHook(std::string(k_event), *this, [this] { CallPracticeText_2(); });
    }
}

void PracticeText_Player::CallPracticeText_2()
{
    const std::string& name = gameObject().Name();
    engine::Animator* target = nullptr;
    // The object's name decides the role, so the builder has to name the captions with these same
    // constants.
    if (name == k_playerCaption)
    {
        target = anim_PractText_2;
    }
    else if (name == k_enemyCaption)
    {
        target = gameObject().GetComponent<engine::Animator>();
    }
    else
    {
        return;
    }
    if (!target)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "PracticeText_Player on \"" + name +
                                            "\" has no animator to move on: set anim_PractText_2");
        return;
    }
    target->SetTrigger(k_trigger);
}

void PracticeText_3::Awake()
{
    if (auto* own = gameObject().GetComponent<engine::Animator>())
    {
        own->RegisterEventHook(std::string(k_event), *this, [this] { CallFinishPractice(); });
    }
}

void PracticeText_3::CallFinishPractice()
{
    // Checked when the event comes and not in Awake, because the builder fills in `practice` after
    // adding the component.
    if (!practice || !practice->text_Practice_2)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "PracticeText_3: the level has no practice caption to finish");
        return;
    }
    practice->text_Practice_2->SetText(std::string(k_finishText));
}

} // namespace game
