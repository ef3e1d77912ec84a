/*
 * Turns button input into motion and drives the match phases around a kick-off. Button handlers
 * mostly just set flags such as Force, jump, kick1 and kOvH; the physics step later reads them and
 * writes velocities, torques, joint limits and motor settings. The frame step holds the scene
 * still until startGame is set, then runs the timed restart before looking for a goal, and a goal
 * sets the restart flag that opens the next sequence. The flags restart and freezeOnStart gate
 * both steps, so running and new kicks wait until the ball has been thrown or dropped.
 */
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

namespace
{

} // namespace

// The scene values are declared ahead of m_setup in the class, so they are copied out of `setup`
// before it is moved from. Keep that declaration order, since members are initialised by it and
// not by this list.
PlayerMovement::PlayerMovement(Setup setup)
    : maxSpeed0(setup.tuning.maxSpeed0), jumpForce0(setup.tuning.jumpForce0),
      kickSpeed0(setup.tuning.kickSpeed0), kickTorque0(setup.tuning.kickTorque0),
      airResistForce(setup.tuning.airResistForce), ballStartSpeedX(setup.tuning.ballStartSpeedX),
      ballStartSpeedY(setup.tuning.ballStartSpeedY), kickOvHTorq_0(setup.tuning.kickOvHTorq_0),
      torqTime(setup.tuning.torqTime), timOvH(setup.tuning.timOvH), genTr_x(setup.tuning.genTr_x),
      genTr_y(setup.tuning.genTr_y), genTr_rot(setup.tuning.genTr_rot), m_setup(std::move(setup))
{
}

// A search that finds nothing leaves scr null and is repeated on the next call. Update and
// FixedUpdate therefore call this first, and their helpers still check scr for null.
Scripts* PlayerMovement::Hub()
{
    if (!scr)
    {
        scr = world().FindObjectOfType<Scripts>(true);
    }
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
        HJPlayerLeg->SetUseMotor(true);
        HJPlayerLeg->SetUseLimits(true);
        // This is the one place where m_legBody is set, so HJPlayerLeg has to be assigned before
        // Awake. It must also come before KickOffPlacement, which hands the leg body on through
        // Parts().
        m_legBody = HJPlayerLeg->gameObject().GetComponent<engine::Rigidbody2D>();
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
    // Skill and upgrade are both percentages of the scene value. With maxSpeed0 10, skill 80 and 3
    // upgrade levels this gives 10 * 0.80 * 1.045 = 8.36.
    maxSpeed = maxSpeed0 * skillSpeed / 100.0f * (100.0f + k_speedUpgradePercent * upgrSpeed) / 100.0f;
    jumpForce = jumpForce0 * skillJump / 100.0f * (100.0f + k_jumpKickUpgradePercent * upgrJump) / 100.0f;
    kickTorque = kickTorque0 * skillKick / 100.0f * (100.0f + k_jumpKickUpgradePercent * upgrKick) / 100.0f;
    // The kick skill scales the torque only.
    kickSpeed = kickSpeed0 * (100.0f + k_jumpKickUpgradePercent * upgrKick) / 100.0f;
    // Keeps the full jump, because OverHeadStep rewrites jumpForce from it in each physics step. A
    // lasting change to the jump has to be made here, not in jumpForce.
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
            // An empty handle leaves the sprite with the texture it already has.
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
    // The two directions are remembered separately from Force, so the later press wins while both
    // buttons are held.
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
    // Force drops to 0 here only if the other direction is not held, so lifting one finger does
    // not stop a head that is still being steered.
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

// A missing or inactive detector counts as standing on the ground, so a scene without one can
// still jump. PlayerGrounded answers the opposite in the missing case.
bool PlayerMovement::MayTakeOff() const
{
    const GroundTrigger1* ground = scr ? scr->grTr : nullptr;
    return !ground || !ground->gameObject().ActiveInHierarchy() || ground->isPlayerGrounded;
}

// The ground is tested at the press, not when the jump is carried out. MoveStep uses the request
// up in a later physics step.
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

// A new press restarts the bookkeeping of the swing, so a kick already under way gets its full
// count of steps again.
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
    // A tap swings through: the kick holds until the leg reaches its limit (or k_kickThroughSteps).
    if (kick1)
    {
        m_kickReleased = true;
    }
}

void PlayerMovement::KickOverHead()
{
    kOvH = true;
}

// OverHeadStep raises jump in grounded steps of the kick. Clearing it along with kOvH keeps a
// leftover request from launching the head after the release.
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
    // Without a progress store the layout is 0, for which neither button has an action, so the
    // press changes neither state nor picture.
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
            // The human stands to the right, so the gap runs from the opponent's right edge to the
            // human's left edge, with radii scaled by head size. Centres at 2.0 and 0.9 with radii
            // of 0.5 give 1.5 - 1.4 = 0.1, close enough for a request. Overlapping heads, or heads
            // that have passed each other, give a negative gap and no request.
            const float playerEdge = plHead->transform().TransformPoint(plHead->Offset()).x -
                                     plHead->Radius() * plHead->transform().LossyScale().x;
            const float enemyEdge = enHead->transform().TransformPoint(enHead->Offset()).x +
                                    enHead->Radius() * enHead->transform().LossyScale().x;
            delta_Pl_En = playerEdge - enemyEdge;
            if (delta_Pl_En > 0.0f && delta_Pl_En < k_closeGap)
            {
                player_links::AskFirstOpponentToJump(scr);
            }
        }
        // The sequence runs before the check, so a goal found in this frame starts counting
        // restart time in the next one.
        RestartSequence();
        GoalCheck();
    }
    else
    {
        WaitForStart();
    }
    // WaitForStart sets the time scale to 0, so the picture is not tilted by buttons pressed while
    // the scene waits.
    if (!restart && !freezeOnStart && time().TimeScale() > 0.1f)
    {
        Lean();
    }
}

void PlayerMovement::WaitForStart()
{
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_setup.markers);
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
    // Repeated in each waiting frame, and this class never raises the scale again. Whatever sets
    // startGame must see to it that time runs.
    world().time().SetTimeScale(0.0f);
    if (engine::Rigidbody2D* ball = player_links::BallBody(scr))
    {
        ball->SetPosition({marks.mid.x, k_kickOffBallY});
        ball->SetVelocity({});
    }
}

// Two countdowns share the same ending. The opening freeze is measured from level load, the
// restart by its own restartTimer: below 0.5 s the heads are stopped sideways, from 0.5 s to 2 s
// everything is held in place, and from 2 s the ball is released and the flags are cleared.
void PlayerMovement::RestartSequence()
{
    if (freezeOnStart)
    {
        if (time().TimeSinceLevelLoad() < restartDelay1)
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
    // MoveStep does not run during a restart, so a request left standing would make the head jump
    // right after the throw.
    jump = false;
    if (scr && scr->grTr)
    {
        scr->grTr->isBallGrounded = false;
    }
    restartTimer += time().DeltaTime();
    const float t = restartTimer;
    if (t < restartDelay2)
    {
        if (_rb)
        {
            // The vertical speed is kept, so a head caught in the air goes on falling instead of
            // hanging there.
            SetHeadVelocity({0.0f, _rb->Velocity().y});
        }
        if (engine::Rigidbody2D* enemy = enHead ? enHead->AttachedRigidbody() : nullptr)
        {
            enemy->SetVelocity({0.0f, enemy->Velocity().y});
        }
    }
    else if (t < restartDelay1)
    {
        KickOffPlacement();
    }
    else
    {
        KickOffThrow();
        restart = false;
        restartTimer = 0.0f;
        // Allows the next goal to raise its event, as GoalCheck does so only when this count
        // reaches exactly 1.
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
    // The ball's centre must be at or beyond the goal line and no higher than the crossbar. With a
    // marker at (-12, -2), a ball at (-12.1, -3) counts as -1, while one at (-12.1, -1) has gone
    // over the bar.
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
        // Once the ball is out of both goals the sum starts again from 0, so the next goal yields
        // exactly 1 or -1, the values GoalEvent tests for.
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
    // With a positive ballStartSpeedX the next throw goes towards the side that conceded: right to
    // the human after an opponent's goal, left after the human's.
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
        // Repeated in each frame while the mark is set, which also cancels a kick in progress.
        // Afterwards the head runs again only when MoveLeft or MoveRight is called anew.
        Force = 0;
        kOvH = false;
        jump = false;
        kick1 = false;
    }
    else if (Force == 1)
    {
        tilt = -k_runTilt;
    }
    else if (Force == -1)
    {
        tilt = k_runTilt;
    }
    if (plSpr)
    {
        plSpr->transform().SetLocalRotation(tilt);
    }
}

// Called in each frame of a hold, so gravity and collisions cannot carry the bodies away between
// frames. The ball's rotation stays held until KickOffThrow releases it, so the two calls belong
// together.
void PlayerMovement::KickOffPlacement()
{
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_setup.markers);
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
    const player_links::KickOffMarks marks = player_links::ReadKickOffMarks(scr, m_setup.markers);
    // Seconds taken as radians: the throw's length varies by up to k_throwVariation either way.
    const float t = time().TimeSinceLevelLoad();
    ball->SetPosition({marks.mid.x, k_kickOffBallY});
    // The variation is smaller than 1, so it changes the strength but never the direction. With
    // ballStartSpeedX 4 and side 1 the sideways speed lies between 4 * 0.7 = 2.8 and 4 * 1.3 =
    // 5.2; side -1 mirrors that.
    ball->SetVelocity(m_dropBall
                          ? engine::Vec2{}
                          : engine::Vec2{ballStartSpeedX * (k_throwVariation * std::cos(t) + ballImpulseSide),
                                         ballStartSpeedY});
    m_dropBall = false;
    head_mechanics::HoldRotation(*ball, false);
}

// Borrows the goal restart without raising a goal event. It is refused while another restart or
// the opening freeze is running, so it cannot cut either short.
bool PlayerMovement::RefereeDrop()
{
    if (!startGame || restart || freezeOnStart)
    {
        return false;
    }
    restart = true;
    m_dropBall = true;
    // Nothing to brake: straight to the kick-off places.
    restartTimer = restartDelay2;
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
    // Must run before MoveStep, which uses the jump request and jumpForce set here. It also runs
    // before the match starts, so that the leg assembly and its hinge stay in step.
    OverHeadStep(time().DeltaTime());
    if (startGame && !restart && !freezeOnStart)
    {
        MoveStep();
    }
    // Both kinds of kick set the limits of the same joint, so the ordinary leg motor has to pause
    // while the over-head kick owns them.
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
        head_mechanics::OverHeadPose(Parts(), {genTr_x, genTr_y}, genTr_rot);
        // With kickOvHTorq_0 40, torqTime 0.05 and steps of 0.02 s the torques are 40, 40, 20, 10:
        // the time is advanced first, and the third step is already past torqTime.
        timH += step;
        // Full torque for torqTime, then half of the previous step's.
        kOvHTorque = timH < torqTime ? kickOvHTorq_0 : kOvHTorque * 0.5f;
        _rb->AddTorque(kOvHTorque);
        if (PlayerGrounded())
        {
            jump = true;
            // Standing on the ground after torqTime ends the kick even if the button is still
            // held. Up to then the head may still be taking off, so ground contact does not end
            // it.
            kOvH = timH <= torqTime;
        }
        if (HJPlayerLeg)
        {
            // Each range is one degree wide, so the limits themselves force the leg into place.
            // The motor settings are not touched during this kick.
            HJPlayerLeg->SetLimits(
                timH < timOvH ? engine::JointAngleLimits2D{k_overHeadHoldMin, k_overHeadHoldMax}
                              : engine::JointAngleLimits2D{k_overHeadStrokeMin, k_overHeadStrokeMax});
        }
    }
    else
    {
        timH = 0.0f;
        kOvHTorque = kickOvHTorq_0;
        head_mechanics::RunningPose(Parts());
    }
    // Chosen after the block above, which may just have ended the kick, and before MoveStep reads
    // it.
    jumpForce = kOvH ? k_overHeadJumpShare * jumpForceDef : jumpForceDef;
    // Comes after the pose has been set, so that the hinge follows this step's position of the leg
    // assembly and not the last one's.
    FollowLegAssembly();
}

HeadParts PlayerMovement::Parts() const
{
    return {_rb, m_legBody, col_EdgeSlide, col_CircSlide, tr_GeneralLeg, plSpr};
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
    // Without a direction the sideways speed is left alone, so the head coasts and BrakeStep slows
    // it. A maxSpeed of 0 pins it sideways while a direction is held.
    if (Force != 0)
    {
        v.x = maxSpeed * static_cast<float>(Force);
    }
    if (jump)
    {
        // Replaces the vertical speed instead of adding to it, so the take-off is equally strong
        // whether the head was rising or falling.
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
    // Remembered until the next press, because the leg may bounce back below 80 degrees before the
    // button is released.
    if (kick1 && HJPlayerLeg->JointAngle() >= k_kickMaxAngle - k_kickThroughSlack)
    {
        m_kickSwungThrough = true;
    }
    // Needing at least one counted step lets a tap that began and ended between two physics steps
    // still drive the leg. A button held past the swing keeps the leg up, and its release then
    // ends the kick in the next step.
    if (kick1 && m_kickReleased && m_kickSteps > 0 &&
        (m_kickSwungThrough || m_kickSteps >= k_kickThroughSteps))
    {
        kick1 = false;
        m_kickReleased = false;
    }
    if (kick1)
    {
        ++m_kickSteps;
        HJPlayerLeg->SetLimits({0.0f, k_kickMaxAngle});
        const float r = world().random().Value();
        // With kickSpeed 1000 the motor runs at 900 to 1100, while the return below runs at -900.
        HJPlayerLeg->SetMotor({kickSpeed * (k_kickSpeedMin + k_kickSpeedSpread * r), kickTorque});
    }
    else
    {
        HJPlayerLeg->SetLimits({0.0f, k_restMaxAngle});
        HJPlayerLeg->SetMotor({-k_returnSpeed * kickSpeed, kickTorque});
    }
}

void PlayerMovement::BrakeStep()
{
    if (!_rb)
    {
        return;
    }
    const float vx = _rb->Velocity().x;
    if (std::fabs(vx) > k_brakeSpeed)
    {
        // The force always points against the motion: at 6 m/s it is -airResistForce, at -6 m/s it
        // is +airResistForce. Below the threshold the head keeps its remaining drift as far as
        // this method is concerned.
        _rb->AddForce({vx >= 0.0f ? -airResistForce : airResistForce, 0.0f});
    }
}

} // namespace game
