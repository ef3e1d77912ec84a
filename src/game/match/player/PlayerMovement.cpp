#include "game/match/player/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/Scripts.h"
#include "game/match/player/ControlLayout.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/HeadMechanics.h"
#include "game/match/player/PlayerLinks.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace game
{

PlayerMovement::PlayerMovement(Setup setup)
    : m_tuning(setup.tuning ? *setup.tuning : NoMatchTuning().playerMovement),
      m_markers(setup.markers ? *setup.markers : NoMatchTuning().markers)
{
    kickOvHTorq_0 = m_tuning.kickOvHTorq_0;
}

Scripts* PlayerMovement::Hub()
{
    return scr;
}

void PlayerMovement::Awake()
{
    Hub();
    if (!_rb)
    {
        _rb = gameObject().GetComponent<engine::Rigidbody2D>();
    }
    if (HJPlayerLeg)
    {
        m_legBody = head_mechanics::EngageLeg(*HJPlayerLeg);
    }

    // Base skills, no upgrades and no picture without a match set-up.
    const MatchSetup base;
    const MatchSetup& match = matchSetup ? *matchSetup : base;
    const AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    const float skillSpeed = match.human.skillSpeed;
    const float skillKick = match.human.skillKick;
    const float skillJump = match.human.skillJump;
    const float upgrSpeed = static_cast<float>(match.upgrSpeed);
    const float upgrKick = static_cast<float>(match.upgrKick);
    const float upgrJump = static_cast<float>(match.upgrJump);
    maxSpeed = m_tuning.maxSpeed0 * skillSpeed / 100.0f *
               (100.0f + m_tuning.speedUpgradePercent * upgrSpeed) / 100.0f;
    jumpForce = m_tuning.jumpForce0 * skillJump / 100.0f *
                (100.0f + m_tuning.jumpKickUpgradePercent * upgrJump) / 100.0f;
    kickTorque = m_tuning.kickTorque0 * skillKick / 100.0f *
                 (100.0f + m_tuning.jumpKickUpgradePercent * upgrKick) / 100.0f;
    // The kick skill scales the torque only.
    kickSpeed = m_tuning.kickSpeed0 * (100.0f + m_tuning.jumpKickUpgradePercent * upgrKick) / 100.0f;
    jumpForceDef = jumpForce;
    kOvHTorque = kickOvHTorq_0;
    // One line a match says what the head and the shop's levels made of the human.
    engine::Logger::Default().Write(
        engine::LogSeverity::Log,
        "the human plays with skills speed " + std::to_string(std::lround(skillSpeed)) + ", kick " +
            std::to_string(std::lround(skillKick)) + ", jump " + std::to_string(std::lround(skillJump)) +
            " and levels speed " + std::to_string(std::lround(upgrSpeed)) + ", kick " +
            std::to_string(std::lround(upgrKick)) + ", jump " + std::to_string(std::lround(upgrJump)) +
            ": maxSpeed " + std::to_string(maxSpeed));
    freezeOnStart = true;
    KickOffPlacement();

    if (text_Bank && prefs)
    {
        text_Bank->SetText(CommonUtilsPloxen::MoneyString(prefs->moneyCount));
    }
    if (goalImAnim)
    {
        goalImAnim->SetEnabled(false);
        goalImAnim->gameObject().SetActive(false);
    }
    if (match.hasSides)
    {
        if (plSpr)
        {
            if (engine::TextureHandle head = engine::UploadArt(world(), match.human.picture))
            {
                plSpr->SetTexture(std::move(head));
            }
        }
        player_links::ApplyBoots(scr, match);
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons

void PlayerMovement::MoveLeft()
{
    isMoveLeft = true;
    Force = -1;
}

void PlayerMovement::MoveRight()
{
    isMoveRight = true;
    Force = 1;
}

void PlayerMovement::MoveLeftEnd()
{
    isMoveLeft = false;
    if (!isMoveRight)
    {
        Force = 0;
    }
}

void PlayerMovement::MoveRightEnd()
{
    isMoveRight = false;
    if (!isMoveLeft)
    {
        Force = 0;
    }
}

bool PlayerMovement::MayTakeOff() const
{
    const GroundTrigger1* ground = scr ? scr->grTr : nullptr;
    return !ground || !ground->gameObject().ActiveInHierarchy() || ground->isPlayerGrounded;
}

void PlayerMovement::Jump()
{
    if (MayTakeOff())
    {
        jump = true;
    }
}

void PlayerMovement::JumpEnd()
{
    // A take-off asked for stays until a physics step has used it: a tap shorter than a step (or
    // pressed and released in a frame without one) still jumps.
}

void PlayerMovement::Kick()
{
    if (!restart && !freezeOnStart)
    {
        kick1 = true;
        m_kickReleased = false;
        m_kickSwungThrough = false;
        m_kickSteps = 0;
    }
}

void PlayerMovement::KickEnd()
{
    // A tap swings through: the kick holds until the leg reaches its limit (or kickThroughSteps).
    if (kick1)
    {
        m_kickReleased = true;
    }
}

void PlayerMovement::KickOverHead()
{
    kOvH = true;
}

void PlayerMovement::KickOverHeadEnd()
{
    kOvH = false;
    jump = false;
}

void PlayerMovement::Left_JK_Button()
{
    ActionPress(true);
}

void PlayerMovement::Right_JK_Button()
{
    ActionPress(false);
}

void PlayerMovement::Left_JK_EndButton()
{
    ActionRelease(true);
}

void PlayerMovement::Right_JK_EndButton()
{
    ActionRelease(false);
}

void PlayerMovement::ActionPress(bool left)
{
    const std::optional<bool> isJump = ActionIsJump(scr && scr->alPrScr ? scr->alPrScr->controls : 0, left);
    if (!isJump)
    {
        return;
    }
    if (*isJump)
    {
        Jump();
    }
    else
    {
        Kick();
    }
    player_links::SetActionPicture(scr, left, *isJump, true);
}

void PlayerMovement::ActionRelease(bool left)
{
    const std::optional<bool> isJump = ActionIsJump(scr && scr->alPrScr ? scr->alPrScr->controls : 0, left);
    if (!isJump)
    {
        return;
    }
    if (*isJump)
    {
        JumpEnd();
    }
    else
    {
        KickEnd();
    }
    player_links::SetActionPicture(scr, left, *isJump, false);
}

// ---------------------------------------------------------------------------------------------
// Frame step

void PlayerMovement::Update()
{
    Hub();
    if (startGame)
    {
        if (plHead && enHead)
        {
            const float playerEdge = plHead->transform().TransformPoint(plHead->Offset()).x -
                                     plHead->Radius() * plHead->transform().LossyScale().x;
            const float enemyEdge = enHead->transform().TransformPoint(enHead->Offset()).x +
                                    enHead->Radius() * enHead->transform().LossyScale().x;
            delta_Pl_En = playerEdge - enemyEdge;
            if (delta_Pl_En > 0.0f && delta_Pl_En < m_tuning.closeGap)
            {
                player_links::AskFirstOpponentToJump(scr);
            }
        }
        RestartSequence();
        GoalCheck();
    }
    else
    {
        WaitForStart();
    }
    if (!restart && !freezeOnStart && time().TimeScale() > 0.1f)
    {
        Lean();
    }
}

void PlayerMovement::WaitForStart()
{
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_markers);
    if (_rb)
    {
        _rb->SetPosition(marks.playerStart);
        SetHeadVelocity({});
    }
    if (HJPlayerLeg)
    {
        HJPlayerLeg->transform().SetLocalPosition(k_legRestPosition);
    }
    for (int num = 0; num < 2; ++num)
    {
        if (engine::HingeJoint2D* leg = player_links::OpponentLegJoint(scr, num))
        {
            leg->transform().SetLocalPosition(k_legRestPosition);
        }
    }
    world().time().SetTimeScale(0.0f);
    if (engine::Rigidbody2D* ball = player_links::BallBody(scr))
    {
        ball->SetPosition({marks.mid.x, k_kickOffBallY});
        ball->SetVelocity({});
    }
}

void PlayerMovement::RestartSequence()
{
    if (freezeOnStart)
    {
        if (time().TimeSinceLevelLoad() < m_tuning.restartDelay1)
        {
            KickOffPlacement();
        }
        else
        {
            KickOffThrow();
            freezeOnStart = false;
        }
    }
    if (!restart)
    {
        return;
    }
    if (plSpr)
    {
        plSpr->transform().SetLocalRotation(0.0f);
    }
    jump = false;
    if (scr && scr->grTr)
    {
        scr->grTr->isBallGrounded = false;
    }
    restartTimer += time().DeltaTime();
    const float t = restartTimer;
    if (t < m_tuning.restartDelay2)
    {
        if (_rb)
        {
            SetHeadVelocity({0.0f, _rb->Velocity().y});
        }
        if (engine::Rigidbody2D* enemy = enHead ? enHead->AttachedRigidbody() : nullptr)
        {
            enemy->SetVelocity({0.0f, enemy->Velocity().y});
        }
    }
    else if (t < m_tuning.restartDelay1)
    {
        KickOffPlacement();
    }
    else
    {
        KickOffThrow();
        restart = false;
        restartTimer = 0.0f;
        goalCheck1 = 0;
    }
}

void PlayerMovement::GoalCheck()
{
    const engine::Rigidbody2D* ball = player_links::BallBody(scr);
    if (restart || !ball || !plGatesTrigg || !enGatesTrigg)
    {
        return;
    }
    const engine::Vec2 b = ball->Position();
    const engine::Vec2 enemyGoal = enGatesTrigg->Position();
    const engine::Vec2 playerGoal = plGatesTrigg->Position();
    int side = 0;
    if (b.x <= enemyGoal.x && b.y <= enemyGoal.y)
    {
        side = -1;
    }
    else if (b.x >= playerGoal.x && b.y <= playerGoal.y)
    {
        side = 1;
    }
    if (side == 0)
    {
        goalCheck = 0;
        return;
    }
    restart = true;
    goalCheck += side;
    goalCheck1 += 1;
    if (goalCheck1 == 1)
    {
        GoalEvent();
    }
}

void PlayerMovement::GoalEvent()
{
    ++m_goalEvents;
    if (onGoal.Empty())
    {
        MissingLink("the human's controller (PlayerMovement)",
                    "goal event subscribers (connect them with game::ConnectGoalEvent)");
    }
    if (goalCheck == 1)
    {
        ballImpulseSide = 1.0f;
    }
    if (goalCheck == -1)
    {
        ballImpulseSide = -1.0f;
    }
    onGoal.Raise(Goal{goalCheck});
}

void PlayerMovement::Lean()
{
    float tilt = 0.0f;
    if (player_links::PlayerStruckByLightning(scr) != 0)
    {
        Force = 0;
        kOvH = false;
        jump = false;
        kick1 = false;
    }
    else if (Force == 1)
    {
        tilt = -m_tuning.runTilt;
    }
    else if (Force == -1)
    {
        tilt = m_tuning.runTilt;
    }
    if (plSpr)
    {
        plSpr->transform().SetLocalRotation(tilt);
    }
}

void PlayerMovement::KickOffPlacement()
{
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_markers);
    if (_rb)
    {
        SetHeadVelocity({});
        _rb->SetPosition(marks.playerStart);
    }
    if (engine::Rigidbody2D* ball = player_links::BallBody(scr))
    {
        ball->SetPosition({marks.mid.x, k_kickOffBallY});
        ball->SetVelocity({});
        ball->SetAngularVelocity(0.0f);
        head_mechanics::HoldRotation(*ball, true);
    }
    if (engine::Rigidbody2D* enemy = enHead ? enHead->AttachedRigidbody() : nullptr)
    {
        enemy->SetVelocity({});
        enemy->SetPosition(marks.enemyStart);
    }
    if (engine::Rigidbody2D* enemy1 = player_links::SecondOpponentBody(scr))
    {
        enemy1->SetPosition(marks.enemyStart + engine::Vec2{k_secondOpponentOffsetX, 0.0f});
    }
    // The second second of a period: the whistle is started anew in every frame of it.
    if (player_links::InKickOffWhistleSecond(scr) && player_links::SoundOn(scr))
    {
        player_links::PlayRefereeWhistle(scr);
    }
}

void PlayerMovement::KickOffThrow()
{
    engine::Rigidbody2D* ball = player_links::BallBody(scr);
    if (!ball)
    {
        return;
    }
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_markers);
    // Seconds taken as radians: the throw's length varies by up to throwVariation either way.
    const float t = time().TimeSinceLevelLoad();
    ball->SetPosition({marks.mid.x, k_kickOffBallY});
    ball->SetVelocity(m_dropBall ? engine::Vec2{}
                                 : engine::Vec2{m_tuning.ballStartSpeedX *
                                                    (m_tuning.throwVariation * std::cos(t) + ballImpulseSide),
                                                m_tuning.ballStartSpeedY});
    m_dropBall = false;
    head_mechanics::HoldRotation(*ball, false);
}

bool PlayerMovement::RefereeDrop()
{
    if (!startGame || restart || freezeOnStart)
    {
        return false;
    }
    restart = true;
    m_dropBall = true;
    // Nothing to brake: straight to the kick-off places.
    restartTimer = m_tuning.restartDelay2;
    goalCheck = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Physics step

void PlayerMovement::FixedUpdate()
{
    Hub();
    if (startGame)
    {
        m_rise.Apply(Parts(), MayTakeOff(), jumpForceDef, world());
    }
    OverHeadStep(time().DeltaTime());
    if (startGame && !restart && !freezeOnStart)
    {
        MoveStep();
    }
    if (startGame && !kOvH)
    {
        LegMotorStep();
    }
    if (startGame)
    {
        BrakeStep();
    }
}

bool PlayerMovement::PlayerGrounded()
{
    return scr && scr->grTr && scr->grTr->isPlayerGrounded;
}

void PlayerMovement::OverHeadStep(float step)
{
    if (!_rb)
    {
        return;
    }
    if (kOvH)
    {
        head_mechanics::OverHeadPose(Parts(), {m_tuning.genTr_x, m_tuning.genTr_y}, m_tuning.genTr_rot);
        timH += step;
        // Full torque for torqTime, then half of the previous step's.
        kOvHTorque = timH < m_tuning.torqTime ? kickOvHTorq_0 : kOvHTorque * 0.5f;
        _rb->AddTorque(kOvHTorque);
        if (PlayerGrounded())
        {
            jump = true;
            kOvH = timH <= m_tuning.torqTime;
        }
        head_mechanics::OverHeadLegLimits(Parts(), timH < m_tuning.timOvH,
                                          {k_overHeadHoldMin, k_overHeadHoldMax},
                                          {k_overHeadStrokeMin, k_overHeadStrokeMax});
    }
    else
    {
        timH = 0.0f;
        kOvHTorque = kickOvHTorq_0;
        head_mechanics::RunningPose(Parts());
    }
    jumpForce = kOvH ? m_tuning.overHeadJumpShare * jumpForceDef : jumpForceDef;
    FollowLegAssembly();
}

HeadParts PlayerMovement::Parts() const
{
    return {_rb, HJPlayerLeg, m_legBody, col_EdgeSlide, col_CircSlide, tr_GeneralLeg, plSpr};
}

void PlayerMovement::FollowLegAssembly()
{
    if (HJPlayerLeg && tr_GeneralLeg && _rb)
    {
        m_legHinge.Follow(*HJPlayerLeg, *tr_GeneralLeg, *_rb);
    }
}

void PlayerMovement::SetHeadVelocity(engine::Vec2 velocity)
{
    head_mechanics::SetHeadVelocity(Parts(), velocity);
}

void PlayerMovement::MoveStep()
{
    if (!_rb)
    {
        return;
    }
    engine::Vec2 v = _rb->Velocity();
    if (Force != 0)
    {
        v.x = maxSpeed * static_cast<float>(Force);
    }
    if (jump)
    {
        v.y = jumpForce;
        jump = false;
    }
    SetHeadVelocity(v);
}

void PlayerMovement::LegMotorStep()
{
    if (!HJPlayerLeg)
    {
        return;
    }
    if (kick1 && HJPlayerLeg->JointAngle() >= k_kickMaxAngle - m_tuning.kickThroughSlack)
    {
        m_kickSwungThrough = true;
    }
    if (kick1 && m_kickReleased && m_kickSteps > 0 &&
        (m_kickSwungThrough || m_kickSteps >= m_tuning.kickThroughSteps))
    {
        kick1 = false;
        m_kickReleased = false;
    }
    if (kick1)
    {
        ++m_kickSteps;
    }
    head_mechanics::DriveLeg(Parts(), LegDrive(), kick1, world().random());
}

LegMotor PlayerMovement::LegDrive() const
{
    LegMotor motor;
    motor.kickSpeed = kickSpeed;
    motor.torque = kickTorque;
    motor.returnShare = m_tuning.returnSpeedShare;
    motor.speedMin = m_tuning.kickSpeedMin;
    motor.speedSpread = m_tuning.kickSpeedSpread;
    motor.kickLimits = {0.0f, k_kickMaxAngle};
    motor.restLimits = {0.0f, k_restMaxAngle};
    return motor;
}

void PlayerMovement::BrakeStep()
{
    if (!_rb)
    {
        return;
    }
    const float vx = _rb->Velocity().x;
    if (std::fabs(vx) > m_tuning.brakeSpeed)
    {
        _rb->AddForce({vx >= 0.0f ? -m_tuning.airResistForce : m_tuning.airResistForce, 0.0f});
    }
}

} // namespace game
