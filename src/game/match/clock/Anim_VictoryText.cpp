/*
 * Lets the victory animation drive what follows a match. One event sets the trigger that picks the
 * animation by outcome, the other leaves the level for the menu or the next game. Both go through
 * hooks registered in Awake, so without an animator neither event arrives.
 */
#include "game/match/clock/Anim_VictoryText.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/CareerContent.h"
#include "game/match/Scripts.h"
#include "game/match/clock/ClockLinks.h"
#include "game/progression/AllPrefsScript.h"

#include <string>

namespace game
{

void Anim_VictoryText::Awake()
{
    if (!_anim)
    {
        _anim = gameObject().GetComponent<engine::Animator>();
    }
    if (!_anim)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "Anim_VictoryText on \"" + gameObject().Name() +
                                            "\" has no animator: put it next to one or set _anim");
        return;
    }
    _anim->RegisterEventHook("Call_Animation", *this, [this] { Call_Animation(); });
    _anim->RegisterEventHook("LoadNextGame", *this, [this] { LoadNextGame(); });
}

void Anim_VictoryText::Call_Animation()
{
    if (_anim)
    {
        // The trigger's name is the number itself: winState 1 sets trigger "1".
        _anim->SetTrigger(std::to_string(winState));
    }
}

void Anim_VictoryText::LoadNextGame()
{
    ClockLinks& l = Links();
    // Without the store there is no telling whether a career game remains, so the menu is the
    // fallback.
    const AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        engine::Logger::Default().Write(
            engine::LogSeverity::Warning,
            "Anim_VictoryText: no progress store in the hub; returning to the menu");
        l.GoToMenu();
        return;
    }
    // A random game leaves for the menu whatever the game count says. In a career with ten games
    // per league, game 9 goes on and game 10 returns to the menu.
    if (CommonUtilsPloxen::Int2Bool(prefs->isRandGame) || prefs->game >= CareerContent::k_gamesPerLeague)
    {
        l.GoToMenu();
    }
    else
    {
        l.ContinueTournament();
    }
}

// The hub is handed over on every call because scr is a public field that may be set or changed
// after construction.
ClockLinks& Anim_VictoryText::Links()
{
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

} // namespace game
