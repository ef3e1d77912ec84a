/*
 * Steers a computer-controlled head through state that its frame step and physics step share. The
 * physics step caches the positions of ball, human and head, picks `Force` from them, and turns it
 * into a push, a leg motor command and, by type, a bicycle kick or a goalkeeper's jump. The frame
 * step reads those cached positions to set the defence place and kick distances for the next
 * physics steps. Awake must run first, since it derives the speeds and torques and finds the
 * bodies.
 */
#include "game/match/opponent/Enemy.h"

#include "engine/app/ArtTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Scripts.h"
#include "game/match/clock/Score.h"
#include "game/match/opponent/OpponentLinks.h"
#include "game/match/player/HeadMechanics.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"

#include <cmath>
#include <cstdint>

namespace game
{

namespace
{

/// Joint limits of the leg outside the bicycle kick: from swung out to at rest.
constexpr engine::JointAngleLimits2D k_restLimits{Enemy::k_legOut, 0.0f};

} // namespace

// `m_setup` is declared after the other members set here and so initialised last; they must read
// `setup` before it is moved from.
Enemy::Enemy(Setup setup)
    : _enType(setup.type), moveForce(setup.tuning.moveForce), distToBall_1(setup.tuning.distToBall_1),
      genTr_x(setup.tuning.genTr_x), genTr_y(setup.tuning.genTr_y), genTr_rot(setup.tuning.genTr_rot),
      kickOvHTorq_0(setup.tuning.kickOvHTorq_0), torqTime(setup.tuning.torqTime), timOvH(setup.tuning.timOvH),
      m_setup(std::move(setup))
{
}

// Searches again on each call until a hub is found, so one that appears after Awake is still
// picked up.
Scripts* Enemy::Hub()
{
    if (!scr)
    {
        scr = world().FindObjectOfType<Scripts>(true);
    }
    return scr;
}

int Enemy::GroundFlagIndex() const
{
    return _enType == EOpponentType::Goalkeeper ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Creation

void Enemy::Awake()
{
    Hub();
    if (!_rb)
    {
        _rb = gameObject().GetComponent<engine::Rigidbody2D>();
    }
    if (legHJ)
    {
        legHJ->SetUseMotor(true);
        legHJ->SetUseLimits(true);
        m_legBody = legHJ->gameObject().GetComponent<engine::Rigidbody2D>();
    }

    gameStop = false;
    whenKick_State_1 = opponent_links::NormalKickReach(scr, m_setup.whenKick_State_1_Norm);
    whenKick = whenKick_State_1;
    distToBall = k_normalDistance;

    const PlayerMovement* player = scr ? scr->pMov : nullptr;
    const float maxSpeed0 = player ? player->maxSpeed0 : m_setup.base.maxSpeed0;
    const float jumpForce0 = player ? player->jumpForce0 : m_setup.base.jumpForce0;
    const float kickTorque0 = player ? player->kickTorque0 : m_setup.base.kickTorque0;
    kickSpeed = player ? player->kickSpeed0 : m_setup.base.kickSpeed0;

    // Base skills and no picture without a match set-up.
    const MatchSetup base;
    const MatchSetup& match = matchSetup ? *matchSetup : base;
    // Read before `_enType` can change below: a scene goalkeeper takes the second opponent's
    // set-up but keeps its type, while another head takes the first and its type too.
    const bool keeper = _enType == EOpponentType::Goalkeeper;
    const HeadSetup& side = match.opponents[keeper ? 1 : 0];
    if (match.hasSides && !keeper)
    {
        _enType = side.type;
    }
    const engine::art::HeadRequest* picture = match.hasSides ? &side.picture : nullptr;
    // Skills are percentages of the base value. A base speed of 10 with a skill of 80 and f = 1
    // gives 8, then 8 * 1.015 = 8.12 below. `kickSpeed` has no skill and takes only the league
    // scaling.
    maxSpeed = maxSpeed0 * side.skillSpeed / 100.0f;
    jumpForce = jumpForce0 * side.skillJump / 100.0f;
    kickTorque = kickTorque0 * side.skillKick / 100.0f;

    // League scaling: a little stronger in later games and leagues, or by chance in a random game,
    // drawn here so that each opponent draws in its own creation.
    const float f = match.randomGame ? RandomLeagueFactor(world().random().Value()) : match.leagueFactor;
    maxSpeed *= k_speedScale * f;
    jumpForce *= k_powerScale * f;
    kickTorque *= k_powerScale * f;
    kickSpeed *= k_powerScale * f;
    // Keeps the full jump value, because BicycleKick lowers `jumpForce` for a while and restores
    // it from here.
    jumpForceDef = jumpForce;
    kOvHTorque = kickOvHTorq_0;

    if (legHJ)
    {
        // The leg hangs free until the first physics step drives it.
        legHJ->SetMotor({legHJ->Motor().motorSpeed, 0.0f});
    }
    if (picture && enSpr)
    {
        if (engine::TextureHandle head = engine::UploadArt(world(), *picture))
        {
            enSpr->SetTexture(std::move(head));
        }
    }
}

void Enemy::Start()
{
    if (legHJ)
    {
        legHJ->transform().SetLocalRotation(k_legStartRotation);
    }
}

// ---------------------------------------------------------------------------------------------
// Frame step

void Enemy::Update()
{
    Hub();
    FrameDefencePlace();
    if (!kOvH)
    {
        HeadTilt();
    }
    DistanceToBallState();
}

void Enemy::FrameDefencePlace()
{
    isGrounded = opponent_links::OpponentGrounded(scr, GroundFlagIndex());
    const opponent_links::DefenceMarks marks = opponent_links::ReadDefenceMarks(scr, m_setup.markers);
    if (_enType == EOpponentType::Goalkeeper)
    {
        // Game time since the level loaded, in seconds taken as radians: the place sweeps to and fro
        // in front of the goal, the same in every match whatever ran before it.
        const float t = time().TimeSinceLevelLoad();
        defPosX = marks.gkState.x + (std::sin(t) + k_sweepCentre) * k_sweepSpan + k_sweepOffset;
    }
    else
    {
        defPosX = bX < marks.mid.x ? marks.gkState.x : marks.defPos.x;
    }
}

// Cycles through `sprAnimVal`: 0 asks for a choice, 1 to 3 is the chosen lean, and -1 holds it for
// k_tiltHold before returning to 0. The hold keeps the picture from flickering when the drive
// flips from step to step.
void Enemy::HeadTilt()
{
    if (sprAnimVal != -1)
    {
        // 2: driving right, 1: driving left away from home, 3: upright.
        const int n = static_cast<int>(Force) + 1;
        if (n == 2)
        {
            sprAnimVal = 2;
        }
        else if (n == 1)
        {
            sprAnimVal = 3;
        }
        else if (n == 0)
        {
            sprAnimVal = transform().Position().x > defPosX + k_tiltBackMargin ? 1 : 3;
        }
        if (opponent_links::OpponentStruckByLightning(scr) == 2)
        {
            if (enSpr)
            {
                enSpr->transform().SetLocalRotation(0.0f);
            }
        }
        else if (sprAnimVal >= 1 && sprAnimVal <= 3)
        {
            const float tilt = sprAnimVal == 2 ? -k_tilt : sprAnimVal == 1 ? k_tilt : 0.0f;
            if (enSpr)
            {
                enSpr->transform().SetLocalRotation(tilt);
            }
            sprAnimVal = -1;
        }
    }
    if (sprAnimVal == -1)
    {
        timerSprAnim += time().DeltaTime();
        if (timerSprAnim > k_tiltHold)
        {
            timerSprAnim = 0.0f;
            sprAnimVal = 0;
        }
    }
}

void Enemy::DistanceToBallState()
{
    const float midX = opponent_links::ReadDefenceMarks(scr, m_setup.markers).mid.x;
    // The ball in the opponent's half with the human back in his own: hold back for a while.
    if (bX < midX && plX > midX)
    {
        // `lim` is the last draw made before this state began, so one hold-back has one fixed
        // length. Once `dTim` reaches it, the normal distances return until the state ends and
        // resets the timer.
        dTim += time().DeltaTime();
        if (dTim < lim)
        {
            whenKick = k_holdBackReach;
            distToBall = k_holdBackDistance;
            return;
        }
        whenKick = whenKick_State_1;
        distToBall = k_normalDistance;
        return;
    }
    whenKick = whenKick_State_1;
    distToBall = k_normalDistance;
    dTim = 0.0f;
    lim = k_holdBackMax * world().random().Value();
}

// ---------------------------------------------------------------------------------------------
// Physics step

void Enemy::FixedUpdate()
{
    Hub();
    m_rise.Apply(Parts(), isGrounded || !opponent_links::GroundDetectorActive(scr), jumpForceDef, world());
    // The order matters: the drive must be known before SpeedControl pushes, and KickControl must
    // set the leg's normal limits before BicycleKick can override them.
    DriveDecision();
    SpeedControl();
    KickControl();
    if (_enType == EOpponentType::Bicycle)
    {
        BicycleKick();
    }
    else if (_enType == EOpponentType::Goalkeeper)
    {
        GoalkeeperJump();
    }
}

void Enemy::DriveDecision()
{
    if (const engine::Rigidbody2D* ball = opponent_links::BallBody(scr))
    {
        bX = ball->Position().x;
        bY = ball->Position().y;
    }
    if (const engine::Rigidbody2D* player = opponent_links::PlayerBody(scr))
    {
        plX = player->Position().x;
    }
    if (_rb)
    {
        enX = _rb->Position().x;
        enY = _rb->Position().y;
    }

    if (_enType == EOpponentType::Goalkeeper)
    {
        // Always between the ball and the goal, else out to its sweeping place and back.
        if (bX < enX)
        {
            Force = -1.0f;
        }
        else
        {
            Force = enX < defPosX ? 1.0f : -1.0f;
        }
        return;
    }

    const opponent_links::Goals goals = opponent_links::ReadGoals(scr);
    const int d = goals.human - goals.opponents;
    if (d != prevScoreDiff)
    {
        timDef = 0.0f;
        if (d <= k_windowMaxLead)
        {
            isTimDef = true;
        }
    }
    const opponent_links::MatchPhase phase = opponent_links::ReadMatchPhase(scr);
    if (!gameStop && !phase.restart && !phase.freezeOnStart)
    {
        const int periods = opponent_links::MatchPeriods(scr);
        if (isTimDef)
        {
            timDef += time().DeltaTime();
            // With a lead of 2 outside the 35 s case the window is 2 * 0.5 + 1 = 2 s. On the step
            // a goal is seen `prevScoreDiff` still holds the old difference, since it is updated
            // last.
            const float window = periods == 2
                                     ? k_firstPeriodWindow
                                     : static_cast<float>(prevScoreDiff) * k_windowPerGoal + k_windowBase;
            if (timDef > window)
            {
                timDef = 0.0f;
                isTimDef = false;
            }
        }
        if (enX > plX && enX < bX - distToBall_1)
        {
            // The human is behind and the ball far ahead: run for it.
            Force = 1.0f;
        }
        else if (d < 0 || opponent_links::IsGoldenGoal(scr) || (d <= k_windowMaxLead && isTimDef))
        {
            Defend();
        }
        else
        {
            Attack();
        }
    }
    prevScoreDiff = d;
}

void Enemy::Defend()
{
    const float x = enX;
    const float midX = opponent_links::ReadDefenceMarks(scr, m_setup.markers).mid.x;
    const float dt = time().DeltaTime();
    if (bX < midX)
    {
        boredTimer = 0.0f;
        // With the ball at 0 and `distToBall` 3.5, a head right of -3.5 goes to its defence place,
        // because it is too far forward to come at the ball from behind.
        if (x > bX - distToBall)
        {
            if (x < defPosX)
            {
                Force = x < defPosX - k_defArrive ? 1.0f : 0.0f;
            }
            else
            {
                Force = -1.0f;
            }
        }
        else if (enY > bY)
        {
            // A head higher than the ball backs off only in the last metre before that point: in
            // the same example from -4.5 to -3.5; further left it drives on.
            Force = x > bX - distToBall - k_aboveBall ? k_backOff : 1.0f;
        }
        else
        {
            Force = 1.0f;
        }
        return;
    }

    boredTimer += dt;
    if (boredTimer < k_boredDelay)
    {
        if (x < defPosX)
        {
            Force = x < defPosX - k_defArrive ? 1.0f : 0.0f;
        }
        else
        {
            Force = -1.0f;
            if (x > defPosX + k_defRestartBand)
            {
                // More than 2 m right of the place the wait starts over, so walking back from far
                // forward does not count towards the idle delay.
                boredTimer = 0.0f;
            }
        }
        return;
    }
    if (x < defPosX)
    {
        Force = 1.0f;
    }
    else if (x > defPosX + k_defIdleBand)
    {
        Force = -1.0f;
    }
    else
    {
        EnemyBored();
    }
}

// Idles by counting steps: the drive flips at multiples of `boredMove` and a kick starts at
// multiples of `boredJump`. A random value of 0.5 gives periods of 15 and 150 steps.
void Enemy::EnemyBored()
{
    // Defend has already added this step, so the timer gains two per idle step; past k_boredWrap
    // the idle delay runs again.
    boredTimer += time().DeltaTime();
    boredTimer1 += 1;
    if (boredTimer1 % k_boredDrawEvery == 0)
    {
        boredMove = static_cast<int>(std::floor(k_boredMoveMin * world().random().Value() + k_boredMoveMin));
        boredJump = static_cast<int>(std::floor(k_boredJumpMin * world().random().Value() + k_boredJumpMin));
    }
    if (boredMove > 0 && boredTimer1 % boredMove == 0 && opponent_links::GroundDetectorActive(scr))
    {
        Force = -Force;
    }
    if (boredJump > 0 && boredTimer1 % boredJump == 0 && isGrounded)
    {
        // This starts a kick, not a jump. KickControl, later in the same step, drops it if the
        // ball is outside the vertical kick band.
        isKick = true;
    }
    if (boredTimer > k_boredWrap)
    {
        boredTimer = 0.0f;
    }
}

void Enemy::Attack()
{
    if (enX > bX - distToBall)
    {
        // Too far forward: get back behind the ball.
        Force = -1.0f;
    }
    else if (enY > bY + k_aboveBall)
    {
        Force = enX > bX - distToBall - k_aboveBall ? k_backOff : 1.0f;
    }
    else
    {
        Force = 1.0f;
    }
}

void Enemy::SpeedControl()
{
    const opponent_links::MatchPhase phase = opponent_links::ReadMatchPhase(scr);
    if (!_rb || phase.restart || phase.freezeOnStart || gameStop)
    {
        return;
    }
    const engine::Vec2 v = _rb->Velocity();
    // At or over the cap the head gets no force in this step and is cut a little below it, leaving
    // room for the next push: a cap of 10 gives 9.8. With `maxSpeed` at 0 this branch pins the
    // horizontal speed to 0.
    if (std::fabs(v.x) >= maxSpeed)
    {
        SetHeadVelocity({(v.x >= 0.0f ? 1.0f : -1.0f) * k_speedCapShare * maxSpeed, v.y});
        return;
    }
    if (Force != 0.0f)
    {
        _rb->AddForce({Force * moveForce, 0.0f});
        return;
    }
    // Idle in the human's half: drift home while the result suits the opponent.
    const float midX = opponent_links::ReadDefenceMarks(scr, m_setup.markers).mid.x;
    if (_rb->Position().x > midX)
    {
        const int periods = opponent_links::MatchPeriods(scr);
        const opponent_links::Goals goals = opponent_links::ReadGoals(scr);
        const bool notBehind = goals.opponents >= goals.human;
        const bool farAhead = goals.opponents - goals.human >= k_driftLead;
        if ((periods == 1 && notBehind) || (periods == 2 && farAhead))
        {
            _rb->AddForce({-moveForce, 0.0f});
        }
    }
}

void Enemy::KickControl()
{
    if (!legHJ)
    {
        return;
    }
    const float angle = legHJ->JointAngle();
    if (std::fabs(bY - enY) < k_kickBand)
    {
        const float d = bX - enX;
        // `isKick` stays set between the two tests, so a started stroke runs to k_legOut even if
        // the ball leaves the horizontal reach; leaving the vertical band ends it early. With
        // `whenKick` 3.5 the ball must be more than 1 and less than 6.5 m ahead.
        if (d > k_kickMinAhead && d < whenKick + k_kickExtra && angle >= k_legAtRest)
        {
            isKick = true;
        }
        else if (isKick && angle <= k_legOut)
        {
            isKick = false;
        }
    }
    else
    {
        isKick = false;
    }
    if (_enType != EOpponentType::Goalkeeper && opponent_links::FirstOpponentStruck(scr))
    {
        isKick = false;
    }
    legHJ->SetMotor({isKick ? -kickSpeed : k_returnSpeed * kickSpeed, kickTorque});
    // `kOvH` is still the previous step's value, as BicycleKick runs later; resetting the limits
    // during that kick would release the leg it holds.
    if (_enType != EOpponentType::Bicycle || !kOvH)
    {
        SetLegLimitsAtRest();
    }
}

void Enemy::SetLegLimitsAtRest()
{
    if (legHJ)
    {
        legHJ->SetLimits(k_restLimits);
    }
}

// Once started, the kick no longer depends on the ball until k_bicycleRun has passed. `timH` is
// reset only on a step with the ball out of reach, so a ball that stays in reach prolongs the kick
// step by step instead of starting a fresh timed one.
void Enemy::BicycleKick()
{
    const bool inReach = bX > enX - k_bicycleBehind && bX < enX + whenKick + k_kickExtra &&
                         bY > enY + k_bicycleLow && bY < enY + k_bicycleHigh;
    kOvH = kOvH || inReach;
    // A struck head already in the kick takes neither branch: its timer stands still and the kick
    // goes on afterwards.
    if (!kOvH)
    {
        timH = 0.0f;
        kOvHTorque = kickOvHTorq_0;
        head_mechanics::RunningPose(Parts());
    }
    else if (!opponent_links::FirstOpponentStruck(scr))
    {
        head_mechanics::OverHeadPose(Parts(), {genTr_x, genTr_y}, genTr_rot);
        timH += time().DeltaTime();
        // Full torque for torqTime, then half of the previous step's.
        kOvHTorque = timH < torqTime ? kickOvHTorq_0 : kOvHTorque * 0.5f;
        if (_rb)
        {
            _rb->AddTorque(kOvHTorque);
        }
        // Requested only on the ground, because the latch would use up a request made in the air.
        if (isGrounded)
        {
            jump = true;
        }
        kOvH = timH <= k_bicycleRun;
        if (legHJ)
        {
            const float held = timH < timOvH ? k_bicycleHold : k_bicycleStroke;
            // Equal lower and upper limits pin the joint to one angle, so moving both to 270 makes
            // the stroke.
            legHJ->SetLimits({held, held});
        }
    }
    if (legHJ && tr_GeneralLeg && _rb)
    {
        m_legFollow.Follow(*legHJ, *tr_GeneralLeg, *_rb);
    }
    // Rewritten on each step, so a lasting change must go into `jumpForceDef`. It has to precede
    // the latch step, which reads it.
    jumpForce = kOvH ? k_bicycleJumpShare * jumpForceDef : jumpForceDef;
    JumpLatchStep();
}

void Enemy::GoalkeeperJump()
{
    if (time().TimeSinceLevelLoad() <= PlayerMovement::restartDelay1 + 1.0f)
    {
        return;
    }
    if (std::fabs(bX - enX) >= k_keeperReachX)
    {
        jump = false;
    }
    else if (std::fabs(bY - enY) < k_keeperReachY)
    {
        jump = true;
    }
    JumpLatchStep();
}

void Enemy::JumpLatchStep()
{
    // Step comes first in the condition, so that the latch counts and uses up the request even
    // without a body.
    if (latch.Step(jump, isGrounded) && _rb)
    {
        // `jumpForce` serves as an upward speed here, not as a force; the sideways speed is kept.
        SetHeadVelocity({_rb->Velocity().x, jumpForce});
    }
}

void Enemy::SetHeadVelocity(engine::Vec2 velocity)
{
    head_mechanics::SetHeadVelocity(Parts(), velocity);
}

HeadParts Enemy::Parts() const
{
    return {_rb, m_legBody, col_EdgeSlide, col_CircSlide, tr_GeneralLeg, enSpr};
}

} // namespace game
