/*
 * Forwards the clock and result behaviours' questions and commands to the rest of the level. Each
 * call walks from the hub to the behaviour afresh and keeps no pointer of its own, so a behaviour
 * entered in the hub later is found by the next call. Commands without a target end silently.
 * Score and match result have no neutral value to fall back on, so those two calls refuse to go on
 * instead.
 */
#include "game/match/clock/ClockLinks.h"

#include "game/match/Scripts.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/camera/CameraSize.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/timefreeze/TimeFreeze.h"
#include "game/progression/GameManager.h"

namespace game
{

Score& ClockLinks::MatchScore() const
{
    if (!m_hub || !m_hub->scoreScr)
    {
        // This call must not return: the line after the test dereferences the very pointers found
        // null here.
        MissingLink("the match clock and result panels", "Score (Scripts::scoreScr)");
    }
    return *m_hub->scoreScr;
}

// A made-up default could be mistaken for a real outcome, since callers compare the number with
// TimeManager's result constants.
int ClockLinks::MatchResult() const
{
    if (!m_hub || !m_hub->tM)
    {
        MissingLink("the result panels", "match clock TimeManager (Scripts::tM)");
    }
    return m_hub->tM->resOfGame;
}

bool ClockLinks::MatchStarted() const
{
    return m_hub && m_hub->pMov && m_hub->pMov->startGame;
}

void ClockLinks::RestartPositions()
{
    if (m_hub && m_hub->pMov)
    {
        // Only raises a request flag, so asking again while it is still up changes nothing.
        m_hub->pMov->restart = true;
    }
}

engine::ui::Text* ClockLinks::MoneyPopupText() const
{
    // The whole && chain is the condition of the ?:, so the text is read only when hub and
    // controller both exist. The result may be null either way, and callers test it before
    // writing.
    return m_hub && m_hub->pMov ? m_hub->pMov->text_Money : nullptr;
}

engine::ui::Text* ClockLinks::BankText() const
{
    return m_hub && m_hub->pMov ? m_hub->pMov->text_Bank : nullptr;
}

bool ClockLinks::VideoBonusPending() const
{
    return m_hub && m_hub->bonObjMan && m_hub->bonObjMan->isWatchVideoInPause;
}

void ClockLinks::WatchVideo(int step)
{
    if (m_hub && m_hub->bonObjMan)
    {
        // The step is passed on unchecked; its meaning lies with the bonus manager.
        m_hub->bonObjMan->WatchVideo(step);
    }
}

void ClockLinks::TimeFreezeOff()
{
    // Clearing the flag alone would leave the game slowed with no budget counting down.
    if (m_hub && m_hub->timFr && m_hub->timFr->isFreeze)
    {
        // Reached only while a freeze is running, so a call at any other time leaves the time
        // scale alone.
        m_hub->timFr->TimeFreeze_Stop();
    }
}

void ClockLinks::ResetCameraTimer()
{
    if (m_hub && m_hub->camSize)
    {
        m_hub->camSize->tim = 0.0f;
    }
}

void ClockLinks::CameraToCongratsPosition()
{
    if (m_hub && m_hub->camSize)
    {
        m_hub->camSize->SetCameraPositionForCongrPan();
    }
}

void ClockLinks::DisableCamera()
{
    if (m_hub && m_hub->camSize)
    {
        // Switches off the behaviour, not its object.
        m_hub->camSize->SetEnabled(false);
    }
}

// False means either muted or no level audio; a caller can't tell the two apart.
bool ClockLinks::SoundOn() const
{
    return m_hub && m_hub->levAudScr && m_hub->levAudScr->isSoundOn;
}

engine::AudioSource* ClockLinks::TickSource() const
{
    // Handed out whether or not sound is on, so a caller that respects the setting has to ask
    // SoundOn() as well.
    return m_hub && m_hub->levAudScr ? m_hub->levAudScr->ticTocSource : nullptr;
}

engine::AudioSource* ClockLinks::LongWhistle() const
{
    return m_hub && m_hub->levAudScr ? m_hub->levAudScr->longWhistle : nullptr;
}

void ClockLinks::StopOpponents()
{
    // A level without opponents has nothing to stop.
    for (Enemy* opponent : {m_hub ? m_hub->enAlg : nullptr, m_hub ? m_hub->enAlg_1 : nullptr})
    {
        // Each slot is tested on its own: with only enAlg filled, that opponent stops and the
        // empty second slot is passed over. A null hub yields two nulls.
        if (opponent)
        {
            opponent->gameStop = true;
        }
    }
}

// The level controller and its objects.

engine::ui::Canvas* ClockLinks::MainCanvas() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->mainCanvas : nullptr;
}

engine::ui::Canvas* ClockLinks::ControlsCanvas() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->controlsCanvas : nullptr;
}

engine::Animator* ClockLinks::BetweenPeriodsPanel() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->secondTimePanelAnim : nullptr;
}

engine::ui::Text* ClockLinks::BetweenPeriodsText() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->secontTimePanelText : nullptr;
}

engine::ui::Text* ClockLinks::VictoryText() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->text_Victory : nullptr;
}

engine::ui::Text* ClockLinks::ResultText() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->text_Result : nullptr;
}

engine::GameObject* ClockLinks::RestartButton() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->obj_RestartButon : nullptr;
}

Anim_VictoryText* ClockLinks::VictoryTextAnimation() const
{
    return m_hub && m_hub->objLev ? m_hub->objLev->_anim_VictText : nullptr;
}

// False without a level controller, which makes MoneyWinScript::Awake go ahead and fill its bank
// text.
bool ClockLinks::MoneyWinPopulate() const
{
    return m_hub && m_hub->objLev && m_hub->objLev->isMoneyWinPopulate;
}

void ClockLinks::ContinueTournament()
{
    if (m_hub && m_hub->objLev)
    {
        // The caller gets no sign when there is no level controller; the next game is then simply
        // not set up.
        m_hub->objLev->ContinueTournament();
    }
}

// The menu flow controller.

void ClockLinks::MenuResult()
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->MenuResult();
    }
}

void ClockLinks::MenuResultBack()
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->MenuResultBack();
    }
}

void ClockLinks::FreezeBodies()
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->Rigidbodies_TimeScale_0();
    }
}

// Keeps the value for later and does not change the running speed. Without the menu flow
// controller the value is lost: storing 0.5 and reading back gives 1.
void ClockLinks::StoreTimeScale(float scale)
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->currTimeScale = scale;
    }
}

float ClockLinks::StoredTimeScale() const
{
    // Without the menu flow controller nothing was kept: the game runs at its normal speed.
    return m_hub && m_hub->gM ? m_hub->gM->currTimeScale : 1.0f;
}

bool ClockLinks::Paused() const
{
    return m_hub && m_hub->gM && m_hub->gM->pauseInLevel;
}

void ClockLinks::SetStadium()
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->SetStadium();
    }
}

// The way out used by the victory text and the congratulations panel; without a menu flow
// controller both stay where they are.
void ClockLinks::GoToMenu()
{
    if (m_hub && m_hub->gM)
    {
        m_hub->gM->GoToMenu();
    }
}

} // namespace game
