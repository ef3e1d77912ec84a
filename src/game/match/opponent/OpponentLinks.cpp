/*
 * Gives the opponents a read-only view of the other match behaviours, reached through the Scripts
 * hub. Required links go through Need, mostly by way of the small Player, Clock and Ground
 * helpers, while optional ones fall back to a default. Nothing is cached here: each call follows
 * the hub's pointers again, so a link replaced during the match is picked up by the next call.
 */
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

namespace
{
constexpr std::string_view k_user = "the computer opponent (Enemy)";

const PlayerMovement& Player(const Scripts* scr)
{
    return Need(scr, &Scripts::pMov, k_user, "human's controller PlayerMovement (Scripts::pMov)");
}
const TimeManager& Clock(const Scripts* scr)
{
    return Need(scr, &Scripts::tM, k_user, "match clock TimeManager (Scripts::tM)");
}
const GroundTrigger1& Ground(const Scripts* scr)
{
    return Need(scr, &Scripts::grTr, k_user, "ground detector GroundTrigger1 (Scripts::grTr)");
}
} // namespace

// The flags are returned by value, so the caller holds a snapshot that does not follow later
// changes.
MatchPhase ReadMatchPhase(const Scripts* scr)
{
    const PlayerMovement& player = Player(scr);
    return {player.restart, player.freezeOnStart};
}

engine::Rigidbody2D* PlayerBody(const Scripts* scr)
{
    const PlayerMovement& player = Player(scr);
    // The controller's own `_rb` wins; the component lookup covers a controller whose pointer is
    // still empty.
    return player._rb ? player._rb : player.gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* BallBody(const Scripts* scr)
{
    // The result is dropped on purpose: this call only checks the link, so that a missing ball is
    // reported under the opponent's name before player_links reads it.
    Need(scr, &Scripts::ballScr, k_user, "ball BallScript (Scripts::ballScr)");
    return player_links::BallBody(scr);
}

Goals ReadGoals(const Scripts* scr)
{
    const Score& score = Need(scr, &Scripts::scoreScr, k_user, "Score (Scripts::scoreScr)");
    return {score.score, score.score1};
}

int MatchPeriods(const Scripts* scr)
{
    return Clock(scr).matchPeriods;
}

bool IsGoldenGoal(const Scripts* scr)
{
    return Clock(scr).isGoldenGoal;
}

bool OpponentGrounded(const Scripts* scr, int num)
{
    const GroundTrigger1& ground = Ground(scr);
    return num == 0 ? ground.isEnemyGrounded : ground.isEnemy1Grounded;
}

bool GroundDetectorActive(const Scripts* scr)
{
    // An inactive parent also makes this false, even when the detector's own object is switched
    // on.
    return Ground(scr).gameObject().ActiveInHierarchy();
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
    // Optional: a level of the opponent's tests without markers plays on the authored places.
    const Markers* marks = scr ? scr->marks : nullptr;
    if (!marks)
    {
        return {authored.midTr, authored.gkStateTr, authored.defPosTr};
    }
    // Each marker falls back by itself: if only `gkStateTr` is missing, the other two places still
    // come from the level.
    return {MarkOr(marks->midTr, authored.midTr), MarkOr(marks->gkStateTr, authored.gkStateTr),
            MarkOr(marks->defPosTr, authored.defPosTr)};
}

int OpponentStruckByLightning(const Scripts* scr)
{
    // Optional: a level of the opponent's tests has no bonuses, so nothing strikes.
    return scr && scr->bonObjMan ? scr->bonObjMan->isEnemyFast : 0;
}

// Reads the sensor's own flag, not the bonus manager's. Unlike OpponentStruckByLightning, it
// therefore needs its link and has no default for a level without it.
bool FirstOpponentStruck(const Scripts* scr)
{
    return Need(scr, &Scripts::jScr, k_user, "opponents' jump sensor JumpScript (Scripts::jScr)").isMolniya;
}

float NormalKickReach(const Scripts* /*scr*/, float authored)
{
    // No bonus manager in the level yet: the authored reach stands in for its value.
    return authored;
}

} // namespace game::opponent_links
