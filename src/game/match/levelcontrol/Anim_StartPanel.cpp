/*
 * Connects two animation events of the start panel to sound and intro handling. Awake finds the
 * animator and registers both hooks; from then on the animator's events drive the work.
 */
#include "game/match/levelcontrol/Anim_StartPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/match/Scripts.h"

#include <string>

namespace game
{

void Anim_StartPanel::Awake()
{
    // An animator assigned before Awake is kept.
    if (!anim_StartPanel)
    {
        anim_StartPanel = gameObject().GetComponent<engine::Animator>();
    }
    if (!anim_StartPanel)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "Anim_StartPanel on \"" + gameObject().Name() +
                                            "\" has no animator: put it next to one or set anim_StartPanel");
        return;
    }
    anim_StartPanel->RegisterEventHook(std::string(k_enableSoundHook), *this, [this] { EnableSound(); });
    anim_StartPanel->RegisterEventHook(std::string(k_stopIntroHook), *this, [this] { StopIntro(); });
}

void Anim_StartPanel::EnableSound()
{
    Links().ApplyStoredSound();
}

void Anim_StartPanel::StopIntro()
{
    // Either reference may be missing, and the other is still handled.
    if (anim_StartPanel)
    {
        anim_StartPanel->SetEnabled(false);
    }
    if (obj_IntroPanel)
    {
        obj_IntroPanel->SetActive(false);
    }
}

LevelLinks& Anim_StartPanel::Links()
{
    // Passed on at each call, so a `scr` set or changed after Awake still counts.
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

} // namespace game
