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

Enemy::Enemy(Setup setup)
    : _enType(setup.type), m_tuning(setup.tuning ? *setup.tuning : NoMatchTuning().enemy),
      m_base(setup.base ? *setup.base : NoMatchTuning().playerMovement),
      m_markers(setup.markers ? *setup.markers : NoMatchTuning().markers),
      m_whenKickNorm(setup.whenKick_State_1_Norm)
{
    kickOvHTorq_0 = m_tuning.kickOvHTorq_0;
    boredMove = m_tuning.boredPeriodAtStart;
    boredJump = m_tuning.boredPeriodAtStart;
}

Scripts* Enemy::Hub()
{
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
        m_legBody = head_mechanics::EngageLeg(*legHJ);
    }

    gameStop = false;
    whenKick_State_1 = opponent_links::NormalKickReach(scr, m_whenKickNorm);
    whenKick = whenKick_State_1;
    distToBall = m_tuning.normalDistance;

    const PlayerMovement* player = scr ? scr->pMov : nullptr;
    const PlayerMovementTuning& human = player ? player->Tuning() : m_base;
    const float maxSpeed0 = human.maxSpeed0;
    const float jumpForce0 = human.jumpForce0;
    const float kickTorque0 = human.kickTorque0;
    kickSpeed = human.kickSpeed0;

    // Base skills and no picture without a match set-up.
    const MatchSetup base;
    const MatchSetup& match = matchSetup ? *matchSetup : base;
    const bool keeper = _enType == EOpponentType::Goalkeeper;
    const HeadSetup& side = match.opponents[keeper ? 1 : 0];
    if (match.hasSides && !keeper)
    {
        _enType = side.type;
    }
    const engine::art::HeadRequest* picture = match.hasSides ? &side.picture : nullptr;
    maxSpeed = maxSpeed0 * side.skillSpeed / 100.0f;
    jumpForce = jumpForce0 * side.skillJump / 100.0f;
    kickTorque = kickTorque0 * side.skillKick / 100.0f;

    // League scaling: a little stronger in later games and leagues, or by chance in a random game,
    // drawn here so that each opponent draws in its own creation.
    const float f = match.randomGame ? RandomLeagueFactor(world().random().Value()) : match.leagueFactor;
    maxSpeed *= m_tuning.speedScale * f;
    jumpForce *= m_tuning.powerScale * f;
    kickTorque *= m_tuning.powerScale * f;
    kickSpeed *= m_tuning.powerScale * f;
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
    const opponent_links::DefenceMarks marks = opponent_links::ReadDefenceMarks(scr, m_markers);
    if (_enType == EOpponentType::Goalkeeper)
    {
        // Game time since the level loaded, in seconds taken as radians: the place sweeps to and fro
        // in front of the goal, the same in every match whatever ran before it.
        const float t = time().TimeSinceLevelLoad();
        defPosX = marks.gkState.x + (std::sin(t) + m_tuning.sweepCentre) * m_tuning.sweepSpan +
                  m_tuning.sweepOffset;
    }
    else
    {
        defPosX = bX < marks.mid.x ? marks.gkState.x : marks.defPos.x;
    }
}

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
            sprAnimVal = transform().Position().x > defPosX + m_tuning.tiltBackMargin ? 1 : 3;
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
            const float tilt = sprAnimVal == 2 ? -m_tuning.tilt : sprAnimVal == 1 ? m_tuning.tilt : 0.0f;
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
        if (timerSprAnim > m_tuning.tiltHold)
        {
            timerSprAnim = 0.0f;
            sprAnimVal = 0;
        }
    }
}

void Enemy::DistanceToBallState()
{
    const float midX = opponent_links::ReadDefenceMarks(scr, m_markers).mid.x;
    // The ball in the opponent's half with the human back in his own: hold back for a while.
    if (bX < midX && plX > midX)
    {
        dTim += time().DeltaTime();
        if (dTim < lim)
        {
            whenKick = m_tuning.holdBackReach;
            distToBall = m_tuning.holdBackDistance;
            return;
        }
        whenKick = whenKick_State_1;
        distToBall = m_tuning.normalDistance;
        return;
    }
    whenKick = whenKick_State_1;
    distToBall = m_tuning.normalDistance;
    dTim = 0.0f;
    lim = m_tuning.holdBackMax * world().random().Value();
}

// ---------------------------------------------------------------------------------------------
// Physics step

void Enemy::FixedUpdate()
{
    Hub();
    m_rise.Apply(Parts(), isGrounded || !opponent_links::GroundDetectorActive(scr), jumpForceDef, world());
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
        if (d <= m_tuning.windowMaxLead)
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
            const float window = periods == 2 ? m_tuning.firstPeriodWindow
                                              : static_cast<float>(prevScoreDiff) * m_tuning.windowPerGoal +
                                                    m_tuning.windowBase;
            if (timDef > window)
            {
                timDef = 0.0f;
                isTimDef = false;
            }
        }
        if (enX > plX && enX < bX - m_tuning.distToBall_1)
        {
            // The human is behind and the ball far ahead: run for it.
            Force = 1.0f;
        }
        else if (d < 0 || opponent_links::IsGoldenGoal(scr) || (d <= m_tuning.windowMaxLead && isTimDef))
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
    const float midX = opponent_links::ReadDefenceMarks(scr, m_markers).mid.x;
    const float dt = time().DeltaTime();
    if (bX < midX)
    {
        boredTimer = 0.0f;
        if (x > bX - distToBall)
        {
            if (x < defPosX)
            {
                Force = x < defPosX - m_tuning.defArrive ? 1.0f : 0.0f;
            }
            else
            {
                Force = -1.0f;
            }
        }
        else if (enY > bY)
        {
            Force = x > bX - distToBall - m_tuning.aboveBall ? m_tuning.backOffDrive : 1.0f;
        }
        else
        {
            Force = 1.0f;
        }
        return;
    }

    boredTimer += dt;
    if (boredTimer < m_tuning.boredDelay)
    {
        if (x < defPosX)
        {
            Force = x < defPosX - m_tuning.defArrive ? 1.0f : 0.0f;
        }
        else
        {
            Force = -1.0f;
            if (x > defPosX + m_tuning.defRestartBand)
            {
                boredTimer = 0.0f;
            }
        }
        return;
    }
    if (x < defPosX)
    {
        Force = 1.0f;
    }
    else if (x > defPosX + m_tuning.defIdleBand)
    {
        Force = -1.0f;
    }
    else
    {
        EnemyBored();
    }
}

void Enemy::EnemyBored()
{
    boredTimer += time().DeltaTime();
    boredTimer1 += 1;
    if (boredTimer1 % m_tuning.boredDrawEvery == 0)
    {
        boredMove = static_cast<int>(
            std::floor(m_tuning.boredMoveMin * world().random().Value() + m_tuning.boredMoveMin));
        boredJump = static_cast<int>(
            std::floor(m_tuning.boredJumpMin * world().random().Value() + m_tuning.boredJumpMin));
    }
    if (boredMove > 0 && boredTimer1 % boredMove == 0 && opponent_links::GroundDetectorActive(scr))
    {
        Force = -Force;
    }
    if (boredJump > 0 && boredTimer1 % boredJump == 0 && isGrounded)
    {
        isKick = true;
    }
    if (boredTimer > m_tuning.boredWrap)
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
    else if (enY > bY + m_tuning.aboveBall)
    {
        Force = enX > bX - distToBall - m_tuning.aboveBall ? m_tuning.backOffDrive : 1.0f;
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
    if (std::fabs(v.x) >= maxSpeed)
    {
        SetHeadVelocity({(v.x >= 0.0f ? 1.0f : -1.0f) * m_tuning.speedCapShare * maxSpeed, v.y});
        return;
    }
    if (Force != 0.0f)
    {
        _rb->AddForce({Force * m_tuning.moveForce, 0.0f});
        return;
    }
    // Idle in the human's half: drift home while the result suits the opponent.
    const float midX = opponent_links::ReadDefenceMarks(scr, m_markers).mid.x;
    if (_rb->Position().x > midX)
    {
        const int periods = opponent_links::MatchPeriods(scr);
        const opponent_links::Goals goals = opponent_links::ReadGoals(scr);
        const bool notBehind = goals.opponents >= goals.human;
        const bool farAhead = goals.opponents - goals.human >= m_tuning.driftLead;
        if ((periods == 1 && notBehind) || (periods == 2 && farAhead))
        {
            _rb->AddForce({-m_tuning.moveForce, 0.0f});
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
    if (std::fabs(bY - enY) < m_tuning.kickBand)
    {
        const float d = bX - enX;
        if (d > m_tuning.kickMinAhead && d < whenKick + m_tuning.kickExtra && angle >= k_legAtRest)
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
    // The bicycle kick's pose holds the leg's limits while it runs.
    head_mechanics::DriveLeg(Parts(), LegDrive(), isKick, world().random(),
                             _enType != EOpponentType::Bicycle || !kOvH);
}

LegMotor Enemy::LegDrive() const
{
    LegMotor motor;
    motor.kickSpeed = kickSpeed;
    motor.torque = kickTorque;
    motor.returnShare = m_tuning.returnSpeedShare;
    motor.mirrored = true;
    motor.kickLimits = k_restLimits;
    motor.restLimits = k_restLimits;
    return motor;
}

void Enemy::BicycleKick()
{
    const bool inReach = bX > enX - m_tuning.bicycleBehind && bX < enX + whenKick + m_tuning.kickExtra &&
                         bY > enY + m_tuning.bicycleLow && bY < enY + m_tuning.bicycleHigh;
    kOvH = kOvH || inReach;
    if (!kOvH)
    {
        timH = 0.0f;
        kOvHTorque = kickOvHTorq_0;
        head_mechanics::RunningPose(Parts());
    }
    else if (!opponent_links::FirstOpponentStruck(scr))
    {
        head_mechanics::OverHeadPose(Parts(), {m_tuning.genTr_x, m_tuning.genTr_y}, m_tuning.genTr_rot);
        timH += time().DeltaTime();
        // Full torque for torqTime, then half of the previous step's.
        kOvHTorque = timH < m_tuning.torqTime ? kickOvHTorq_0 : kOvHTorque * 0.5f;
        if (_rb)
        {
            _rb->AddTorque(kOvHTorque);
        }
        if (isGrounded)
        {
            jump = true;
        }
        kOvH = timH <= m_tuning.bicycleRun;
        head_mechanics::OverHeadLegLimits(Parts(), timH < m_tuning.timOvH, {k_bicycleHold, k_bicycleHold},
                                          {k_bicycleStroke, k_bicycleStroke});
    }
    if (legHJ && tr_GeneralLeg && _rb)
    {
        m_legFollow.Follow(*legHJ, *tr_GeneralLeg, *_rb);
    }
    jumpForce = kOvH ? m_tuning.bicycleJumpShare * jumpForceDef : jumpForceDef;
    JumpLatchStep();
}

void Enemy::GoalkeeperJump()
{
    if (time().TimeSinceLevelLoad() <= m_base.restartDelay1 + 1.0f)
    {
        return;
    }
    if (std::fabs(bX - enX) >= m_tuning.keeperReachX)
    {
        jump = false;
    }
    else if (std::fabs(bY - enY) < m_tuning.keeperReachY)
    {
        jump = true;
    }
    JumpLatchStep();
}

void Enemy::JumpLatchStep()
{
    if (latch.Step(jump, isGrounded) && _rb)
    {
        SetHeadVelocity({_rb->Velocity().x, jumpForce});
    }
}

void Enemy::SetHeadVelocity(engine::Vec2 velocity)
{
    head_mechanics::SetHeadVelocity(Parts(), velocity);
}

HeadParts Enemy::Parts() const
{
    return {_rb, legHJ, m_legBody, col_EdgeSlide, col_CircSlide, tr_GeneralLeg, enSpr};
}

} // namespace game
