#include "game/match/opponent/OpponentLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/Markers.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerLinks.h"
#include "game/match/player/PlayerMovement.h"

namespace game::opponent_links
{

MatchPhase ReadMatchPhase(const Scripts* scr)
{
    const PlayerMovement* player = scr ? scr->pMov : nullptr;
    if (!player)
    {
        return {};
    }
    return {player->restart, player->freezeOnStart};
}

engine::Rigidbody2D* PlayerBody(const Scripts* scr)
{
    const PlayerMovement* player = scr ? scr->pMov : nullptr;
    if (!player)
    {
        return nullptr;
    }
    return player->_rb ? player->_rb : player->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* BallBody(const Scripts* scr)
{
    return player_links::BallBody(scr);
}

Goals ReadGoals(const Scripts* scr)
{
    if (!scr || !scr->scoreScr)
    {
        MissingLink("the computer opponent (Enemy)", "Score (Scripts::scoreScr)");
    }
    return {scr->scoreScr->score, scr->scoreScr->score1};
}

int MatchPeriods(const Scripts* scr)
{
    return scr && scr->tM ? scr->tM->matchPeriods : 0;
}

bool IsGoldenGoal(const Scripts* scr)
{
    return scr && scr->tM && scr->tM->isGoldenGoal;
}

bool OpponentGrounded(const Scripts* scr, int num)
{
    const GroundTrigger1* ground = scr ? scr->grTr : nullptr;
    if (!ground)
    {
        return false;
    }
    return num == 0 ? ground->isEnemyGrounded : ground->isEnemy1Grounded;
}

bool GroundDetectorActive(const Scripts* scr)
{
    return scr && scr->grTr && scr->grTr->gameObject().ActiveInHierarchy();
}

namespace
{
engine::Vec2 MarkOr(const engine::Transform* marker, engine::Vec2 authored)
{
    return marker ? marker->Position() : authored;
}
} // namespace

DefenceMarks ReadDefenceMarks(const Scripts* scr, const MarkersTuning& authored)
{
    const Markers* marks = scr ? scr->marks : nullptr;
    if (!marks)
    {
        return {authored.midTr, authored.gkStateTr, authored.defPosTr};
    }
    return {MarkOr(marks->midTr, authored.midTr), MarkOr(marks->gkStateTr, authored.gkStateTr),
            MarkOr(marks->defPosTr, authored.defPosTr)};
}

int OpponentStruckByLightning(const Scripts* scr)
{
    return scr && scr->bonObjMan ? scr->bonObjMan->isEnemyFast : 0;
}

bool FirstOpponentStruck(const Scripts* scr)
{
    return scr && scr->jScr && scr->jScr->isMolniya;
}

float NormalKickReach(const Scripts* /*scr*/, float authored)
{
    // No bonus manager in the level yet: the authored reach stands in for its value.
    return authored;
}

} // namespace game::opponent_links
