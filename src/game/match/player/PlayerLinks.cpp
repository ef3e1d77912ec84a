#include "game/match/player/PlayerLinks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallScript.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/GoalPanelScript.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"

namespace game::player_links
{

engine::Rigidbody2D* BallBody(const Scripts* scr)
{
    const BallScript* ball = scr ? scr->ballScr : nullptr;
    if (!ball)
    {
        return nullptr;
    }
    // The ball fills its references at its creation; before that its object holds them.
    return ball->_rb ? ball->_rb : ball->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::CircleCollider2D* BallCircle(const Scripts* scr)
{
    const BallScript* ball = scr ? scr->ballScr : nullptr;
    if (!ball)
    {
        return nullptr;
    }
    return ball->_col ? ball->_col : ball->gameObject().GetComponent<engine::CircleCollider2D>();
}

KickOffMarks ReadKickOffMarks(const Scripts* /*scr*/, const MarkersTuning& authored)
{
    // The level has no markers behaviour yet: the authored positions stand in for its markers.
    return {authored.midTr, authored.plStartTr, authored.enStartTr};
}

engine::Rigidbody2D* SecondOpponentBody(const Scripts* /*scr*/)
{
    // The level has no opponent behaviour yet.
    return nullptr;
}

engine::HingeJoint2D* OpponentLegJoint(const Scripts* /*scr*/, int /*num*/)
{
    return nullptr;
}

void AskFirstOpponentToJump(Scripts* /*scr*/)
{
    // No jump sensor in the level yet.
}

int PlayerStruckByLightning(const Scripts* /*scr*/)
{
    // No bonus manager in the level yet.
    return 0;
}

bool IsPractice(const Scripts* /*scr*/)
{
    // No practice controller in the level yet: every match counts.
    return false;
}

bool InKickOffWhistleSecond(const Scripts* scr)
{
    const TimeManager* clock = scr ? scr->tM : nullptr;
    return clock && clock->time0 > clock->beginTime - 1.0f && clock->time0 < clock->beginTime;
}

bool SoundOn(const Scripts* /*scr*/)
{
    // No level audio yet.
    return false;
}

void PlayRefereeWhistle(Scripts* /*scr*/) {}

void PlayGoalSound(Scripts* /*scr*/) {}

void ResetCameraTimer(Scripts* /*scr*/) {}

void SetSkyGoal(Scripts* /*scr*/) {}

void StartGoalFirework(Scripts* scr)
{
    if (FireworkScript* fireworks = scr ? scr->fwScr : nullptr)
    {
        fireworks->SetActiveGoalFirework();
    }
}

void CountGoal(Scripts* scr, bool human)
{
    GoalPanelScript* panel = scr ? scr->goalPanScr : nullptr;
    if (human)
    {
        if (panel)
        {
            panel->RefereeAnimRight();
        }
        Score::score += 1;
    }
    else
    {
        Score::score1 += 1;
        if (panel)
        {
            panel->RefereeAnimLeft();
        }
    }
}

void PlayStars(Scripts* scr)
{
    if (GoalPanelScript* panel = scr ? scr->goalPanScr : nullptr)
    {
        panel->PlayStarsAnim();
    }
}

void RefreshScore(Scripts* scr)
{
    if (Score* score = scr ? scr->scoreScr : nullptr)
    {
        score->SetScore();
    }
}

void SetActionPicture(Scripts* /*scr*/, bool /*leftButton*/, bool /*jumpAction*/, bool /*pressed*/) {}

void ApplyBoots(Scripts* /*scr*/) {}

} // namespace game::player_links
