/*
 * Closes a tournament on screen and in the progress store. The main call reads score and result,
 * updates the win counters, fills and shows the panel, then quiets the level behind it and asks
 * for a save. Hiding further objects and leaving for the menu are separate calls. The main call
 * belongs once to a match, because each call after a victory counts the win again.
 */
#include "game/match/clock/CongradulationsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/match/Scripts.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/progression/AllPrefsScript.h"

#include <string>

namespace game
{

void CongradulationsPanel::Awake() {}

void CongradulationsPanel::CongradulationsPanelCall()
{
    ClockLinks& l = Links();
    AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "CongradulationsPanel: no progress store in the hub; the win "
                                        "counters are not kept");
    }
    // Fetched before any counter or object changes, so a level without a Score throws here with
    // nothing half done.
    const Score& score = l.MatchScore();
    if (prefs && l.MatchResult() == TimeManager::k_resultVictory)
    {
        ++prefs->winsTotal;
        // score1 is the opponents' count: a 3 to 0 win raises both counters and reads "0:3", a 3
        // to 1 win raises only winsTotal.
        if (score.score1 == 0)
        {
            ++prefs->winsNoConcGoals;
        }
    }
    if (scoreText)
    {
        // The opponents play on the left, so their count comes first.
        scoreText->SetText(std::to_string(score.score1) + ":" + std::to_string(score.score));
    }
    const bool won = l.MatchResult() == TimeManager::k_resultVictory;
    if (titleText)
    {
        titleText->SetText(won ? k_wonTitle : k_overTitle);
    }
    if (trophy)
    {
        // Set both ways, so a trophy left visible in the scene is hidden after a defeat.
        trophy->SetActive(won);
    }
    if (congrPanel)
    {
        congrPanel->SetActive(true);
    }
    l.StopOpponents();
    l.MenuResultBack();
    l.CameraToCongratsPosition();
    if (prefs)
    {
        // Raised after the counters are final, and after a defeat too.
        prefs->doCh = true;
    }
}

void CongradulationsPanel::DisableSomeObjects()
{
    for (engine::GameObject* object : objsToDis)
    {
        if (object)
        {
            object->SetActive(false);
        }
    }
    Links().DisableCamera();
}

void CongradulationsPanel::BackToMenu()
{
    Links().GoToMenu();
}

ClockLinks& CongradulationsPanel::Links()
{
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

} // namespace game
