/*
 * Steers the match between kick-off, play, pause, period break and result, and passes the menu
 * scene on to its own methods. Update turns released keys into BackInLevel or StartInLevel, which
 * test the current state in a fixed order and hand over to the method that fits. Pause and
 * PauseBack work as a pair through pauseInLevel and currTimeScale, while gamePaused marks that the
 * result is up. The level's objects are reached through the hub, whose links may be null. The rest
 * picks the stadium, leaves for the menu and forces a result.
 */
#include "game/progression/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/Scripts.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/menu/SettingsScreen.h"

#include <cmath>
#include <string>

namespace game
{

namespace
{
constexpr const char* k_callTrigger = "call";
constexpr const char* k_backTrigger = "back";
/// The result menu's animator flag: off closes the menu.
constexpr const char* k_resultMenuFlag = "call";

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}

// Switches the animator's whole object and accepts null, so callers can pass an optional link
// unchecked.
void SetActive(engine::Animator* animator, bool active)
{
    if (animator)
    {
        animator->gameObject().SetActive(active);
    }
}
} // namespace

Scripts* GameManager::Hub()
{
    return scr;
}

// Links that were handed in take precedence. The fallback gets the current hub on every call, so a
// hub assigned later is picked up.
LevelLinks& GameManager::Links()
{
    m_hubLinks.SetHub(Hub());
    return links ? *links : m_hubLinks;
}

// A non-null result also proves that scr is set, which is why callers may write scr->objLev after
// testing Level().
Objects_Level* GameManager::Level()
{
    return Hub() ? scr->objLev : nullptr;
}

bool GameManager::InLevel() const
{
    return gameObject().scene().BuildIndex() == SceneNames::k_levelIndex;
}

bool GameManager::MatchStarted()
{
    return Hub() && scr->pMov && scr->pMov->startGame;
}

// The same quit panel also serves the pause menu; the test for a match not yet started tells the
// two uses apart.
bool GameManager::KickOffQuitShown()
{
    const Objects_Level* level = Level();
    return !MatchStarted() && level && level->quitPanel && level->quitPanel->ActiveSelf();
}

bool GameManager::BetweenPeriods()
{
    return Hub() && scr->tM && scr->tM->isBetweenTimes;
}

void GameManager::Awake()
{
    if (InMenu())
    {
        MenuAwake();
    }
    // In the menu scene the menu's own progress store is preferred, and otherwise the hub's is
    // used if there is one. doCh only asks for the store, which happens in that object's
    // LateUpdate.
    if (AllPrefsScript* prefs = InMenu() && m_menu.prefs ? m_menu.prefs : Hub() ? scr->alPrScr : nullptr)
    {
        prefs->doCh = true;
    }
}

void GameManager::Update()
{
    if (InMenu())
    {
        MenuUpdate();
        return;
    }
    if (!InLevel())
    {
        return;
    }
    const auto* input = world().Service<engine::Input>();
    if (!input)
    {
        return;
    }
    if (input->GetButtonUp(k_backButton))
    {
        BackInLevel();
    }
    if (input->GetKeyUp(k_winShortcutKey))
    {
        WinGame1();
    }
    if (input->GetButtonUp(k_startButton))
    {
        StartInLevel();
    }
}

// The order of the tests matters: open settings swallow the key, then come the period break, the
// result, the wait for kick-off and finally the pause. During running play the key does nothing.
void GameManager::StartInLevel()
{
    if (settings && settings->IsOpen())
    {
        return; // Return and Space press the settings' rows
    }
    if (BetweenPeriods())
    {
        // Starting the match again here would release the time scale under the panel and leave
        // the clock past its period end, so the match could never end: end the pause instead.
        EndBetweenPeriods();
    }
    else if (gamePaused)
    {
        ResultInLevel();
    }
    else if (!MatchStarted())
    {
        if (KickOffQuitShown())
        {
            // The start key confirms the question, as its YES button does.
            Links().PlayClick();
            GoToMenu();
        }
        else
        {
            StartGame();
        }
    }
    else if (pauseInLevel)
    {
        const Objects_Level* level = Level();
        Links().PlayClick();
        if (level && level->quitPanel && level->quitPanel->ActiveSelf())
        {
            // The start key confirms the question, as its YES button does.
            GoToMenu();
        }
        else
        {
            PauseBack();
            EnableMainCanvas(false);
        }
    }
}

// Serves both the start and the back key, and plays the click itself, so neither caller does so on
// this path.
void GameManager::ResultInLevel()
{
    Objects_Level* level = Level();
    if (!level)
    {
        return;
    }
    Links().PlayClick();
    if (level->resultMenuAnim && level->resultMenuAnim->gameObject().ActiveSelf())
    {
        // As the result menu's CONTINUE.
        level->FinishOrContinue();
    }
    else
    {
        // The finished tournament's panel: back to the menu, as its button does.
        GoToMenu();
    }
}

void GameManager::OnApplicationFocus(bool focused)
{
    if (!focused)
    {
        PauseForTheDesktop("the window lost the focus");
    }
}

void GameManager::OnApplicationPause(bool paused)
{
    if (paused)
    {
        PauseForTheDesktop("the window was minimised");
    }
}

// The guard on pauseInLevel also covers losing focus and being minimised in a row. A second Pause
// would read the time scale 0 as the one to return to, and the match would stay frozen after
// PauseBack.
void GameManager::PauseForTheDesktop(const char* why)
{
    // The between-periods pause and the result menu already stand still; the start panel waits.
    if (!InLevel() || gamePaused || pauseInLevel || !MatchStarted() || BetweenPeriods())
    {
        return;
    }
    Pause();
    EnableMainCanvas(true);
    engine::Logger::Default().Write(engine::LogSeverity::Log, std::string("match paused: ") + why);
}

void GameManager::BackInLevel()
{
    // Settings are checked first so that the key closes them before it acts on the pause or
    // question beneath.
    if (settings && settings->IsOpen())
    {
        Links().PlayClick();
        settings->Back();
        return;
    }
    if (BetweenPeriods())
    {
        EndBetweenPeriods();
        return;
    }
    if (gamePaused)
    {
        // Once the result is up the back key answers it like the start key; it never pauses.
        ResultInLevel();
        return;
    }
    if (!MatchStarted())
    {
        // Before kick-off the back key asks whether to leave (and again closes the question), so
        // a match can be left without starting it.
        Links().PlayClick();
        Objects_Level* level = Level();
        if (!level || !level->quitPanel)
        {
            return;
        }
        // Each press flips the panel: closed becomes open with its animation, and open becomes
        // closed without one.
        const bool open = !level->quitPanel->ActiveSelf();
        level->quitPanel->SetActive(open);
        if (open && level->quitPanAmim)
        {
            level->quitPanAmim->SetTrigger(k_callTrigger);
        }
        return;
    }
    Links().PlayClick();
    const Objects_Level* level = Level();
    if (!pauseInLevel)
    {
        Pause();
        EnableMainCanvas(true);
    }
    else if (level && level->quitPanel && level->quitPanel->ActiveSelf())
    {
        // Only the question is closed; the match stays paused, and another press resumes it.
        PauseQuitBack();
    }
    else
    {
        PauseBack();
        EnableMainCanvas(false);
    }
}

// Call it only while BetweenPeriods() is true, because scr->tM is used without a check. Presses
// are ignored, without a click, until the time scale has come down to k_betweenPeriodsBackScale.
void GameManager::EndBetweenPeriods()
{
    if (world().time().TimeScale() > k_betweenPeriodsBackScale)
    {
        return;
    }
    scr->tM->CallBackBetweenTimesPanel();
    Links().PlayClick();
}

void GameManager::EnableMainCanvas(bool enabled)
{
    if (Objects_Level* level = Level(); level && level->mainCanvas)
    {
        level->mainCanvas->SetEnabled(enabled);
    }
}

void GameManager::StartGame()
{
    world().time().SetTimeScale(1.0f);
    if (PlayerMovement* player = Hub() ? scr->pMov : nullptr)
    {
        // This is the flag that MatchStarted reads, so from here on the back key pauses instead of
        // asking whether to leave.
        player->startGame = true;
    }
    else
    {
        Warn("GameManager.StartGame: no human's controller in the hub; the match cannot start");
    }
    if (Objects_Level* level = Level())
    {
        SetActive(level->startPanelAnim, false);
    }
}

void GameManager::Pause()
{
    pauseInLevel = true;
    if (engine::Animator* menu = Level() ? scr->objLev->pauseMenuAnim : nullptr)
    {
        menu->gameObject().SetActive(true);
        // PauseBack sets the back trigger and deactivates the menu in one call, so a leftover
        // trigger is cleared before the menu is called up again.
        menu->ResetTrigger(k_backTrigger);
        menu->SetTrigger(k_callTrigger);
    }
    // The scale must be saved before it is set to 0. If slow motion was running at 0.5,
    // currTimeScale keeps 0.5 and PauseBack resumes at that speed rather than at 1.
    engine::Time& clock = world().time();
    // During the between-periods pause the time scale is already its 0; the game's own is the one
    // the break keeps.
    currTimeScale = BetweenPeriods() ? scr->tM->breakTimeScale : clock.TimeScale();
    clock.SetTimeScale(0.0f);
    Rigidbodies_TimeScale(0.0f);
}

void GameManager::PauseBack()
{
    pauseInLevel = false;
    engine::Animator* menu = Level() ? scr->objLev->pauseMenuAnim : nullptr;
    if (menu)
    {
        menu->SetTrigger(k_backTrigger);
    }
    if (!BetweenPeriods())
    {
        // The between-periods pause keeps holding the game; it brings the time scale back.
        world().time().SetTimeScale(currTimeScale);
    }
    SetActive(menu, false);
    Rigidbodies_TimeScale(1.0f);
}

// Leaves pauseInLevel and the time scale alone, so the game stays halted behind the pause menu
// that is called up again. Before kick-off there is no such menu to return to, and just the panel
// closes.
void GameManager::PauseQuitBack()
{
    Objects_Level* level = Level();
    if (!level)
    {
        return;
    }
    if (level->quitPanel)
    {
        level->quitPanel->SetActive(false);
    }
    if (level->pauseMenuAnim && MatchStarted())
    {
        level->pauseMenuAnim->gameObject().SetActive(true);
        level->pauseMenuAnim->SetTrigger(k_callTrigger);
    }
}

void GameManager::MenuResult()
{
    // From here on the start and back keys lead to ResultInLevel, and losing the focus no longer
    // opens the pause menu.
    gamePaused = true;
    Links().DisableOpponents();
    if (PlayerMovement* player = Hub() ? scr->pMov : nullptr)
    {
        player->SetEnabled(false);
    }
    Links().DisableBonusManager();
    if (Objects_Level* level = Level())
    {
        SetActive(level->resultMenuAnim, true);
    }
}

void GameManager::MenuResultBack()
{
    engine::Animator* menu = Level() ? scr->objLev->resultMenuAnim : nullptr;
    if (menu)
    {
        menu->SetBool(k_resultMenuFlag, false);
    }
    world().time().SetTimeScale(1.0f);
    SetActive(menu, false);
}

void GameManager::GoToMenu()
{
    world().scenes().LoadScene(SceneNames::k_menu);
    if (AllPrefsScript* prefs = Hub() ? scr->alPrScr : nullptr)
    {
        // This is a request that AllPrefsScript::LateUpdate carries out, so it depends on that
        // step still running after the load call.
        prefs->doCh = true;
    }
}

void GameManager::SetStadium()
{
    AllPrefsScript* prefs = Hub() ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        Warn("GameManager.SetStadium: no progress store in the hub; the stadium stays as it was");
        return;
    }
    if (prefs->isRandGame == 1)
    {
        engine::Random& random = world().random();
        // Rounding down gives whole numbers, and the added 1 makes the stands start at 1: a draw
        // of 0 yields stadium 0 and tribunes 1.
        prefs->stadium = static_cast<int>(std::floor(random.Value() * k_randomStadiumSpan));
        prefs->tribunes = static_cast<int>(std::floor(random.Value() * k_randomStandsSpan + 1.0f));
    }
    else
    {
        // A career match derives its stadium from the game and its stands from the league, so the
        // same position gives the same setting after a restart.
        prefs->stadium = CommonUtilsPloxen::Stadium(prefs->game);
        prefs->tribunes = prefs->lg;
    }
    prefs->doCh = true;
}

// The argument acts as a switch: exactly 0 makes the listed bodies kinematic, and any other value,
// such as 0.5 or 1, makes them dynamic again. Null entries are skipped.
void GameManager::Rigidbodies_TimeScale(float tScale)
{
    Objects_Level* level = Level();
    if (!level)
    {
        return;
    }
    for (engine::Rigidbody2D* body : level->allRbs)
    {
        if (body)
        {
            body->SetIsKinematic(tScale == 0.0f);
        }
    }
}

// Uses constraints instead of the kinematic flag, so a later Rigidbodies_TimeScale(1.0f) does not
// lift this freeze.
void GameManager::Rigidbodies_TimeScale_0()
{
    Objects_Level* level = Level();
    if (!level)
    {
        return;
    }
    for (engine::Rigidbody2D* body : level->allRbs)
    {
        if (body)
        {
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        }
    }
}

// Despite its name it answers no question: it sets the time scale to 1 and leaves pauseInLevel and
// currTimeScale as they are.
void GameManager::IsInPause()
{
    world().time().SetTimeScale(1.0f);
}

void GameManager::SetShortcutResult(int human, int opponents)
{
    if (!InLevel())
    {
        return;
    }
    if (!Hub() || !scr->scoreScr)
    {
        // The lines below use scr->scoreScr without a check, so they rely on this call not
        // returning.
        MissingLink("the menu flow controller's result shortcut (GameManager)", "Score (Scripts::scoreScr)");
    }
    scr->scoreScr->score = human;
    scr->scoreScr->score1 = opponents;
    scr->scoreScr->SetScore();
    if (TimeManager* clock = scr ? scr->tM : nullptr)
    {
        // The score is already in place when the clock is moved; without a time manager only the
        // score changes.
        clock->time0 = k_shortcutClock;
    }
}

// Sets 6 to 0 for the human; Update also calls it when k_winShortcutKey is released in the level.
void GameManager::WinGame1()
{
    SetShortcutResult(6, 0);
}

void GameManager::LooseGame()
{
    SetShortcutResult(0, 3);
}

void GameManager::TieGame()
{
    SetShortcutResult(1, 1);
}

} // namespace game
