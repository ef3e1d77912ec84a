/*
 * Runs the match's bonuses: it brings parked pickups onto the pitch at intervals, applies their
 * effects through BonusLinks and ends each timed effect after bonExistTime. Awake records the
 * normal scales and speeds, and Update then drives spawning, the probe, the effect timers and the
 * bolt. The effect methods take a step: 0 restores the normal state, a positive step applies an
 * effect, and a negative one parks a pickup, which for the ball also changes its kind. In bonStat,
 * 1 marks a parked kind that can be drawn and 0 one that is out on the pitch.
 */
#include "game/match/bonus/BonusObjManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/bonus/BonusLinks.h"
#include "game/match/bonus/BonusObject.h"
#include "game/match/timefreeze/LighteningScript.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{

// Fully transparent: the struck pictures are hidden by colour, and their renderers stay enabled.
constexpr engine::Color k_hidden{0.0f, 0.0f, 0.0f, 0.0f};

// Returns the pointer itself, so the constructor can check a link and store it in one statement.
template <class T> T* Require(T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("BonusObjManager needs ") + name +
                                    ": the level builder must hand it through BonusObjManager::Setup");
    }
    return link;
}

// One growing axis is enough. The small tolerance keeps rounding in the scale products from
// counting as growth, so going from 1.5 to 1 or from 1 to 1 is false, while 0.7 to 1 is true.
bool Grows(engine::Vec2 from, engine::Vec2 to)
{
    return to.x > from.x + 1.0e-4f || to.y > from.y + 1.0e-4f;
}

} // namespace

// Only stores and checks: the linked behaviours are not read until Awake, when their scales and
// speeds are recorded. A missing link or a bad maxBonSameTime throws here, before the match runs.
BonusObjManager::BonusObjManager(Setup setup)
{
    const BonusObjManagerTuning& t = setup.tuning;
    maxBonSameTime = t.maxBonSameTime;
    bonExistTime = t.bonExistTime;
    instDeltaT = t.instDeltaT;
    ballLineWidthNorm = t.ballLineWidthNorm;
    ballLineWidthBig = t.ballLineWidthBig;
    ballLineWidthSmall = t.ballLineWidthSmall;
    kickOverHeadTorque_Norm = t.kickOverHeadTorque_Norm;
    kickOverHeadTorque_Big = t.kickOverHeadTorque_Big;
    kickOverHeadTorque_Small = t.kickOverHeadTorque_Small;
    whenKick_State_1_Norm = t.whenKick_State_1_Norm;
    whenKick_State_1_Big = t.whenKick_State_1_Big;
    whenKick_State_1_Small = t.whenKick_State_1_Small;
    plGatPosNorm = t.plGatPosNorm;
    plGatScaleNorm = t.plGatScaleNorm;
    plGatPosBig = t.plGatPosBig;
    plGatScaleBig = t.plGatScaleBig;
    plGatPosSmall = t.plGatPosSmall;
    plGatScaleSmall = t.plGatScaleSmall;
    enGatPosNorm = t.enGatPosNorm;
    enGatScaleNorm = t.enGatScaleNorm;
    enGatPosBig = t.enGatPosBig;
    enGatScaleBig = t.enGatScaleBig;
    enGatPosSmall = t.enGatPosSmall;
    enGatScaleSmall = t.enGatScaleSmall;
    molnia_TimeLength = t.molnia_TimeLength;
    m_leftDown = setup.leftDown;
    m_rightUp = setup.rightUp;

    m_links = setup.links;
    Require(m_links.get(), "its links to the heads, ball, clock and audio (links)");
    searchForPosTr = Require(setup.searchForPosTr, "the probe (searchForPosTr)");
    for (int k = 0; k < k_bonusKindCount; ++k)
    {
        const auto i = static_cast<std::size_t>(k);
        bonusTrs[i] = Require(setup.bonusTrs[i], "all 16 pickups in kind order (bonusTrs)");
        anim_Bonuses[i] = Require(setup.anim_Bonuses[i], "a pulse for each of the 16 pickups (anim_Bonuses)");
    }
    plGatTr = Require(setup.plGatTr, "the human's goal (plGatTr)");
    enGatTr = Require(setup.enGatTr, "the opponents' goal (enGatTr)");
    spr_PlayerMolnia = Require(setup.spr_PlayerMolnia, "the human's struck picture (spr_PlayerMolnia)");
    spr_EnemyMolnia = Require(setup.spr_EnemyMolnia, "the first opponent's struck picture (spr_EnemyMolnia)");
    molnia = Require(setup.molnia, "the lightning bolt (molnia)");
    // The upper limit follows from Update, which spawns while fewer than maxBonSameTime are out.
    // At 15 there are at most 14 out, so at least two kinds are parked, and at most one of those
    // is the video.
    if (maxBonSameTime < 1 || maxBonSameTime > k_bonusKindCount - 1)
    {
        throw std::invalid_argument("BonusObjManager: maxBonSameTime must be 1 to 15, so that a kind besides "
                                    "the video bonus is always left to draw");
    }
}

// Records what step 0 of the ball, head and speed effects later restores, so it must run before
// any effect has changed these values. The goals, torques, kick reach and trail widths need no
// recording, as their normal values come from the tuning.
void BonusObjManager::Awake()
{
    for (int k = 0; k < k_bonusKindCount; ++k)
    {
        const auto i = static_cast<std::size_t>(k);
        bonStat[i] = 1;
        Pulse(k, false);
        // Wherever the pickup stands now becomes its parking place for the rest of the match.
        startBonTrs[i] = bonusTrs[i]->Position();
    }
    ballScale0 = m_links->Ball().LocalScale();
    plScale0 = m_links->Head(true).LocalScale();
    enScale0 = m_links->Head(false).LocalScale();
    plSpeed_0 = m_links->MaxSpeed(true);
    enSpeed_0 = m_links->MaxSpeed(false);
    spr_PlayerMolnia->color = k_hidden;
    spr_EnemyMolnia->color = k_hidden;
}

// `tim` goes on counting while the pitch is full and restarts only when something spawns. With an
// interval of 10 s and a full pitch for 25 s, the next pickup therefore appears in the first
// update after a place is freed.
void BonusObjManager::Update()
{
    const float dt = time().DeltaTime();
    tim += dt;
    const auto onPitch = std::count(bonStat.begin(), bonStat.end(), 0);
    // Spawning comes before the probe moves, because it uses the probe's present place and then
    // clears isSearchObjReady, which starts the search for the next place in this same update.
    if (tim > instDeltaT && onPitch < maxBonSameTime)
    {
        Spawn();
    }
    // The probe jumps to a new random place in each update until isSearchObjReady is set.
    if (!isSearchObjReady)
    {
        MoveProbe();
    }
    Timers(dt);
    if (isMolnia)
    {
        BoltTiming(dt);
    }
}

// Maps `r`, from 0 to 1, to one of the kinds that can be drawn now, or returns -1 if there is
// none. With kinds 2, 5 and 9 open, r = 0.5 gives index 1 and so kind 5; r = 1 would give index 3,
// which the clamp brings back to 2, kind 9.
int BonusObjManager::DrawKind(float r) const
{
    // The video bonus is left out while its pause flag is set and during the last period.
    const bool videoBarred = isWatchVideoInPause || m_links->MatchPeriods() == 1;
    std::array<int, k_bonusKindCount> open{};
    int count = 0;
    for (int k = 0; k < k_bonusKindCount; ++k)
    {
        if (bonStat[static_cast<std::size_t>(k)] == 1 && !(k == BonusType::WatchVideo && videoBarred))
        {
            // Open kinds are packed at the front, so the first `count` entries are the ones to
            // choose from.
            open[static_cast<std::size_t>(count++)] = k;
        }
    }
    if (count == 0)
    {
        return -1;
    }
    // Redrawing until an available kind comes up picks each of them equally often; this picks
    // among them directly, so the draw cannot loop.
    const int pick = std::min(static_cast<int>(r * static_cast<float>(count)), count - 1);
    return open[static_cast<std::size_t>(pick)];
}

// When no kind is open it returns before resetting `tim`, so the next update tries again without
// waiting a full interval.
void BonusObjManager::Spawn()
{
    const int kind = DrawKind(world().random().Value());
    if (kind < 0)
    {
        return;
    }
    tim = 0.0f;
    isSearchObjReady = false;
    bonStat[static_cast<std::size_t>(kind)] = 0;
    Pulse(kind, true);
    SetBonusPosition(kind);
}

void BonusObjManager::MoveProbe()
{
    engine::Random& random = world().random();
    const float r1 = random.Value();
    const float r2 = random.Value();
    searchForPosTr->SetPosition(
        {m_leftDown.x + r1 * (m_rightUp.x - m_leftDown.x), m_leftDown.y + r2 * (m_rightUp.y - m_leftDown.y)});
}

// A kind outside the range is ignored, which keeps the array access below in bounds.
void BonusObjManager::SetBonusPosition(int kind)
{
    if (kind < 0 || kind >= k_bonusKindCount)
    {
        return;
    }
    bonusTrs[static_cast<std::size_t>(kind)]->SetPosition(searchForPosTr->Position());
}

// Each effect has its own clock, which runs while its flag is not zero. Calling the effect's
// method with step 0 clears both the flag and the clock, so an effect ends once.
void BonusObjManager::Timers(float dt)
{
    if (isBallBig != 0)
    {
        timBallBig += dt;
        // A ball grown back inside another body would be shot out of it: wait until it is free.
        const bool blocked =
            Grows(m_links->Ball().LocalScale(), ballScale0) && !m_links->BallFreeAt(ballScale0);
        // The clock keeps running while the ball is blocked, so an overdue effect ends in the
        // first update in which the normal size fits. A big ball shrinks on its way back, so it
        // does not wait.
        if (timBallBig > bonExistTime && !blocked)
        {
            BallBig(0);
        }
    }
    if (isPlayerBig != 0)
    {
        timPlBig += dt;
        // The same wait as for the ball: it matters after a small head, which has to grow back to
        // its normal scale.
        const bool blocked =
            Grows(m_links->Head(true).LocalScale(), plScale0) && !m_links->HeadFreeAt(true, plScale0);
        if (timPlBig > bonExistTime && !blocked)
        {
            PlayerBig(0);
        }
    }
    if (isEnemyBig != 0)
    {
        timEnBig += dt;
        const bool blocked =
            Grows(m_links->Head(false).LocalScale(), enScale0) && !m_links->HeadFreeAt(false, enScale0);
        if (timEnBig > bonExistTime && !blocked)
        {
            EnemyBig(0);
        }
    }
    // The goals return on time alone, with no check for bodies in the way.
    if (isPlayerGatesBig != 0)
    {
        timPlGatBig += dt;
        if (timPlGatBig > bonExistTime)
        {
            PlayerGatesBig(0);
        }
    }
    if (isEnemyGatesBig != 0)
    {
        timEnGatBig += dt;
        if (timEnGatBig > bonExistTime)
        {
            EnemyGatesBig(0);
        }
    }
    const auto fade = [this](engine::SpriteRenderer* picture, float t)
    {
        // Full strength for the first fifth of the effect, then a straight fall to 0.2 at its end.
        // With bonExistTime 10, the alpha is 1 at 2 s, 0.5 at 7 s and 0.2 at 10 s.
        picture->color = {1.0f, 1.0f, 1.0f, std::clamp(1.2f - t / bonExistTime, 0.0f, 1.0f)};
    };
    if (isPlayerFast != 0)
    {
        timPlSpeed += dt;
        fade(spr_PlayerMolnia, timPlSpeed);
        if (timPlSpeed > bonExistTime)
        {
            PlayerSpeedUp(0);
            // Hiding has to come after the fade above, which would otherwise leave the picture at
            // about 0.2 alpha once the effect is over.
            spr_PlayerMolnia->color = k_hidden;
        }
    }
    if (isEnemyFast != 0)
    {
        timEnSpeed += dt;
        fade(spr_EnemyMolnia, timEnSpeed);
        if (timEnSpeed > bonExistTime)
        {
            EnemySpeedUp(0);
            spr_EnemyMolnia->color = k_hidden;
        }
    }
}

// Both limits are measured from the start of the strike: the bolt becomes visible after
// k_boltDelay and is switched off after molnia_TimeLength. Clearing isMolnia stops Update from
// calling this until the next strike.
void BonusObjManager::BoltTiming(float dt)
{
    molniaTim += dt;
    molnia->run = true;
    if (molniaTim > k_boltDelay)
    {
        molnia->SetRendererEnabled(true);
    }
    if (molniaTim > molnia_TimeLength)
    {
        molniaTim = 0.0f;
        isMolnia = false;
        molnia->LightningOff();
    }
}

// Returns the pickup to its parking place and makes its kind available to DrawKind again. It does
// not touch the pulse or any effect in progress. The kind is not checked, so it must be valid.
void BonusObjManager::Park(int kind)
{
    const auto i = static_cast<std::size_t>(kind);
    bonusTrs[i]->SetPosition(startBonTrs[i]);
    bonStat[i] = 1;
}

void BonusObjManager::Pulse(int kind, bool on)
{
    anim_Bonuses[static_cast<std::size_t>(kind)]->SetEnabled(on);
}

// Position and scale are absolute tuning values, so repeated changes cannot add up. Whatever hangs
// under the goal's transform moves and scales with it.
void BonusObjManager::SetGoal(engine::Transform* goal, engine::Vec2 position, engine::Vec2 scale)
{
    goal->SetPosition(position);
    goal->SetLocalScale(scale);
}

// A blocked pickup counts in both totals, so m_blocked is a part of m_taken.
void BonusObjManager::CountPickup(bool blocked)
{
    ++m_taken;
    m_blocked += blocked ? 1 : 0;
}

// Size and kind share one flag and one clock, so a new ball bonus restarts the time of the one
// before it. A size step leaves the kind as it is, a kind step goes back to the normal size, and
// step 0 resets both.
void BonusObjManager::BallBig(int step)
{
    BonusLinks& l = *m_links;
    int kind = -1;
    switch (step)
    {
    case 0:
        l.SetBallKind(0);
        l.SetBallScale(ballScale0);
        l.SetTrailStartWidth(ballLineWidthNorm);
        isBallBig = 0;
        break;
    case 1:
        kind = BonusType::BallBig;
        Park(kind);
        // Scaled from the recorded normal size and not from the present one, so two big balls in a
        // row do not multiply.
        l.SetBallScale(ballScale0 * k_bigFactor);
        l.SetTrailStartWidth(ballLineWidthBig);
        isBallBig = 1;
        break;
    case 2:
        kind = BonusType::BallSmall;
        Park(kind);
        l.SetBallScale(ballScale0 / k_smallBallFactor);
        l.SetTrailStartWidth(ballLineWidthSmall);
        isBallBig = 1;
        break;
    case -1:
    case -2:
    case -3:
        // Steps -1, -2 and -3 give BallClown, BallClown + 1 and BallClown + 2, so those three
        // kinds must stay consecutive in BonusType, in the order of ball kinds 1, 2 and 3.
        kind = BonusType::BallClown - 1 - step;
        Park(kind);
        l.SetBallKind(-step);
        l.SetBallScale(ballScale0);
        l.SetTrailStartWidth(ballLineWidthNorm);
        isBallBig = 1;
        break;
    // An unknown step leaves at once, so it does not restart the clock of a running effect.
    default:
        return;
    }
    timBallBig = 0.0f;
    // Step 0 belongs to no pickup, so `kind` is still -1 and there is no pulse to stop.
    if (kind >= 0)
    {
        Pulse(kind, false);
    }
}

// Steps 1 and 2 apply big and small. The negative steps park a pickup without changing the head,
// and their order is crossed: -1 parks the small one and -2 the big one. As they also reach the
// end, they restart the clock of a size effect in progress.
void BonusObjManager::PlayerBig(int step)
{
    BonusLinks& l = *m_links;
    switch (step)
    {
    case 0:
        l.SetHeadScale(true, plScale0);
        l.SetOverHeadTorque(true, kickOverHeadTorque_Norm);
        isPlayerBig = 0;
        break;
    case 1:
        Park(BonusType::PlayerBig);
        l.SetHeadScale(true, plScale0 * k_bigFactor);
        l.SetOverHeadTorque(true, kickOverHeadTorque_Big);
        isPlayerBig = 1;
        Pulse(BonusType::PlayerBig, false);
        break;
    case 2:
        Park(BonusType::PlayerSmall);
        l.SetHeadScale(true, plScale0 / k_smallHeadFactor);
        l.SetOverHeadTorque(true, kickOverHeadTorque_Small);
        isPlayerBig = 2;
        Pulse(BonusType::PlayerSmall, false);
        break;
    case -1:
        Park(BonusType::PlayerSmall);
        break;
    case -2:
        Park(BonusType::PlayerBig);
        break;
    default:
        return;
    }
    timPlBig = 0.0f;
}

// Works like PlayerBig, with the same crossed negative steps, and adds the kick reach, which has
// to fit the head's size. The torque values are shared with the human's head but negated, so the
// opponent turns the other way.
void BonusObjManager::EnemyBig(int step)
{
    BonusLinks& l = *m_links;
    switch (step)
    {
    case 0:
        l.SetOverHeadTorque(false, -kickOverHeadTorque_Norm);
        l.SetEnemyKickReach(whenKick_State_1_Norm);
        l.SetHeadScale(false, enScale0);
        isEnemyBig = 0;
        break;
    case 1:
        Park(BonusType::EnemyBig);
        l.SetHeadScale(false, enScale0 * k_bigFactor);
        l.SetOverHeadTorque(false, -kickOverHeadTorque_Big);
        l.SetEnemyKickReach(whenKick_State_1_Big);
        isEnemyBig = 1;
        Pulse(BonusType::EnemyBig, false);
        break;
    case 2:
        Park(BonusType::EnemySmall);
        l.SetOverHeadTorque(false, -kickOverHeadTorque_Small);
        l.SetEnemyKickReach(whenKick_State_1_Small);
        l.SetHeadScale(false, enScale0 / k_smallHeadFactor);
        isEnemyBig = 2;
        Pulse(BonusType::EnemySmall, false);
        break;
    case -1:
        Park(BonusType::EnemySmall);
        break;
    case -2:
        Park(BonusType::EnemyBig);
        break;
    default:
        return;
    }
    timEnBig = 0.0f;
}

// Here the negative steps are not crossed as they are for the heads: -1 parks the big goal's
// pickup and -2 the small one's.
void BonusObjManager::PlayerGatesBig(int step)
{
    switch (step)
    {
    case 0:
        SetGoal(plGatTr, plGatPosNorm, plGatScaleNorm);
        isPlayerGatesBig = 0;
        break;
    case 1:
        Park(BonusType::PlayerGatesBig);
        SetGoal(plGatTr, plGatPosBig, plGatScaleBig);
        isPlayerGatesBig = 1;
        Pulse(BonusType::PlayerGatesBig, false);
        break;
    case 2:
        Park(BonusType::PlayerGatesSmall);
        SetGoal(plGatTr, plGatPosSmall, plGatScaleSmall);
        isPlayerGatesBig = 2;
        Pulse(BonusType::PlayerGatesSmall, false);
        break;
    case -1:
        Park(BonusType::PlayerGatesBig);
        break;
    case -2:
        Park(BonusType::PlayerGatesSmall);
        break;
    default:
        return;
    }
    timPlGatBig = 0.0f;
}

// The counterpart for the opponents' goal, with the same meaning of steps as PlayerGatesBig.
void BonusObjManager::EnemyGatesBig(int step)
{
    switch (step)
    {
    case 0:
        SetGoal(enGatTr, enGatPosNorm, enGatScaleNorm);
        isEnemyGatesBig = 0;
        break;
    case 1:
        Park(BonusType::EnemyGatesBig);
        SetGoal(enGatTr, enGatPosBig, enGatScaleBig);
        isEnemyGatesBig = 1;
        Pulse(BonusType::EnemyGatesBig, false);
        break;
    case 2:
        Park(BonusType::EnemyGatesSmall);
        SetGoal(enGatTr, enGatPosSmall, enGatScaleSmall);
        isEnemyGatesBig = 2;
        Pulse(BonusType::EnemyGatesSmall, false);
        break;
    case -1:
        Park(BonusType::EnemyGatesBig);
        break;
    case -2:
        Park(BonusType::EnemyGatesSmall);
        break;
    default:
        return;
    }
    timEnGatBig = 0.0f;
}

// Step 2 stops the head by setting its top speed to zero and sends the bolt at it; step 0 gives
// back the speed recorded in Awake. There is no step 1, so it falls to the default and changes
// nothing.
void BonusObjManager::PlayerSpeedUp(int step)
{
    BonusLinks& l = *m_links;
    switch (step)
    {
    case 0:
        l.SetPlayerMaxSpeed(plSpeed_0);
        isPlayerFast = 0;
        break;
    case 2:
        Park(BonusType::PlayerSpeedDown);
        l.PlayLightning();
        l.SetPlayerMaxSpeed(0.0f);
        // One bolt serves both heads, so the target has to be set for each strike. isMolnia then
        // lets Update run the bolt's timing.
        molnia->target = &l.Head(true);
        isMolnia = true;
        isPlayerFast = 2;
        Pulse(BonusType::PlayerSpeedDown, false);
        break;
    case -1:
        Park(BonusType::PlayerSpeedDown);
        break;
    default:
        return;
    }
    timPlSpeed = 0.0f;
}

// Besides the speed, step 2 marks the opponents' jump sensor as struck, and step 0 has to clear
// that mark again.
void BonusObjManager::EnemySpeedUp(int step)
{
    BonusLinks& l = *m_links;
    switch (step)
    {
    case 0:
        l.SetEnemyStruck(false);
        l.SetEnemyMaxSpeed(0, enSpeed_0);
        l.SetEnemyMaxSpeed(1, enSpeed_0);
        isEnemyFast = 0;
        break;
    case 2:
        Park(BonusType::EnemySpeedDown);
        l.PlayLightning();
        l.SetEnemyMaxSpeed(0, 0.0f);
        l.SetEnemyStruck(true);
        molnia->target = &l.Head(false);
        isMolnia = true;
        isEnemyFast = 2;
        Pulse(BonusType::EnemySpeedDown, false);
        break;
    case -1:
        Park(BonusType::EnemySpeedDown);
        break;
    default:
        return;
    }
    timEnSpeed = 0.0f;
}

// Has no clock of its own. Step 0 puts the pickup away and bars the kind from DrawKind, step 1
// lifts that bar, and step 2 just moves the pickup back to its parking place.
void BonusObjManager::WatchVideo(int step)
{
    const auto i = static_cast<std::size_t>(BonusType::WatchVideo);
    switch (step)
    {
    case 0:
        bonusTrs[i]->SetPosition(startBonTrs[i]);
        isWatchVideoInPause = true;
        Pulse(BonusType::WatchVideo, false);
        break;
    case 1:
        isWatchVideoInPause = false;
        break;
    case 2:
        bonusTrs[i]->SetPosition(startBonTrs[i]);
        break;
    default:
        break;
    }
}

} // namespace game
