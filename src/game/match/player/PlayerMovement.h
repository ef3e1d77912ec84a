#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"
#include "game/match/player/GoalSignal.h"
#include "game/match/player/HeadMechanics.h"
#include "game/match/player/LegAssemblyHinge.h"
#include "game/match/player/RiseLimit.h"
#include "game/match/setup/MatchSetup.h"

namespace engine
{
class Animator;
class CircleCollider2D;
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class PlusMoney;
class Scripts;

/// The human's head in the level: turns the on-screen buttons into running, jumping, kicking and
/// the over-head kick; runs the opening freeze, the kick-off throw and the restart after every goal;
/// detects goals every frame and owns the match-phase flags the other match behaviours read.
///
/// Pitch: world x grows to the right, the human's goal is at the right end and the human attacks to
/// the left. The head moves by velocity (set directly, no acceleration phase; the leg is carried
/// along); its leg is a body on the hinge HJPlayerLeg, swung by the joint's motor within its limits
/// (degrees, degrees per second; the angle grows as the leg swings forward, clockwise).
///
/// The over-head kick moves the leg assembly tr_GeneralLeg over the head and turns it; the hinge
/// follows the assembly (pivot and reference angle), so that the turned leg reads as swung over the
/// head and the stroke to the over-head limits swings it over the top towards the goal. The kick
/// mirrors the head's picture (plSpr), not its body: the physics cannot turn a mirrored leg.
/// The references below are set by the scene's builder; `scr` is looked up when left empty.
class PlayerMovement final : public engine::Behaviour
{
public:
    /// s: the opening freeze and the whole restart sequence; the restart's first part.
    static constexpr float restartDelay1 = 2.0f;
    static constexpr float restartDelay2 = 0.5f;
    /// Local position (m) of every leg joint's object at rest: the human's and both opponents'.
    static constexpr engine::Vec2 k_legRestPosition{0.0f, 0.3f};
    /// Height (m) at which the ball is held and thrown at kick-off, on the centre line.
    static constexpr float k_kickOffBallY = -4.0f;
    /// The second opponent starts this far (m) left of the first opponent's start marker.
    static constexpr float k_secondOpponentOffsetX = -10.0f;
    /// Degrees the head's picture leans into a run (clockwise when running right).
    static constexpr float k_runTilt = 9.0f;
    /// Percent of a level of the speed upgrade, and of the jump and kick upgrades.
    static constexpr float k_speedUpgradePercent = 1.5f;
    static constexpr float k_jumpKickUpgradePercent = 2.0f;
    /// m/s above which the braking force acts (exactly this speed brakes not).
    static constexpr float k_brakeSpeed = 5.0f;
    /// The kick's motor speed is kickSpeed times 0.9 to 1.1, drawn anew every step; the leg
    /// returns at 0.9 times kickSpeed.
    static constexpr float k_kickSpeedMin = 0.9f;
    static constexpr float k_kickSpeedSpread = 0.2f;
    static constexpr float k_returnSpeed = 0.9f;
    /// Joint limits (degrees): kicking, at rest, leg held over the head, over-head stroke.
    static constexpr float k_kickMaxAngle = 90.0f;
    static constexpr float k_restMaxAngle = 1.0f;
    /// A released kick swings on until the leg is this close (degrees) to k_kickMaxAngle, or for
    /// at most this many physics steps when something holds the leg back.
    static constexpr float k_kickThroughSlack = 10.0f;
    static constexpr int k_kickThroughSteps = 30;
    static constexpr float k_overHeadHoldMin = 179.0f;
    static constexpr float k_overHeadHoldMax = 180.0f;
    static constexpr float k_overHeadStrokeMin = 90.0f;
    static constexpr float k_overHeadStrokeMax = 91.0f;
    /// Share of the jump force left for the over-head kick's take-off.
    static constexpr float k_overHeadJumpShare = 0.85f;
    /// Share of ballStartSpeedX by which cos(time) varies the kick-off throw.
    static constexpr float k_throwVariation = 0.3f;
    /// The first opponent is asked to jump while the heads' facing edges are this close (m).
    static constexpr float k_closeGap = 0.3f;

    /// What the scene's builder sets up besides the references.
    struct Setup
    {
        PlayerMovementTuning tuning;
        /// Start and centre positions (m), read until the level has a markers behaviour.
        MarkersTuning markers;
    };

    PlayerMovement() : PlayerMovement(Setup{}) {}
    explicit PlayerMovement(Setup setup);

    /// Creation: derives speed, jump and kick from the skills and upgrades, enters the opening
    /// freeze, places the kick-off, shows the money and hides the goal banner, applies the pictures.
    void Awake() override;
    /// Frame step: waiting for the start, the restart sequence, the goal check, the lean.
    void Update() override;
    /// Physics step: over-head kick, running and jumping, the leg motor, braking.
    void FixedUpdate() override;

    // Button operations, bound to the press and release of the on-screen controls.
    void MoveLeft();
    void MoveRight();
    void MoveLeftEnd();
    void MoveRightEnd();
    /// Requests a take-off when the head is grounded (or no ground detector is active).
    void Jump();
    void JumpEnd();
    /// Holds the kick, except during the opening freeze and the restart sequence.
    void Kick();
    void KickEnd();
    void KickOverHead();
    void KickOverHeadEnd();
    /// The referee's drop ball: the heads go to their kick-off places and the ball is dropped
    /// straight down at the centre, with no throw to either side. Only while the ball is in play;
    /// whether the drop began.
    bool RefereeDrop();
    /// The two action buttons, jump or kick by the progress store's `controls` (1: jump left, kick
    /// right; 2: the reverse; other values: nothing).
    void Left_JK_Button();
    void Right_JK_Button();
    void Left_JK_EndButton();
    void Right_JK_EndButton();

    // Scene values.
    float maxSpeed0 = 0.0f;
    float jumpForce0 = 0.0f;
    float kickSpeed0 = 0.0f;
    float kickTorque0 = 0.0f;
    float airResistForce = 0.0f;
    float ballStartSpeedX = 0.0f;
    float ballStartSpeedY = 0.0f;
    /// N·m; the bonus manager replaces it while a head-size bonus acts.
    float kickOvHTorq_0 = 0.0f;
    float torqTime = 0.0f;
    float timOvH = 0.0f;
    float genTr_x = 0.0f;
    float genTr_y = 0.0f;
    float genTr_rot = 0.0f;

    engine::HingeJoint2D* HJPlayerLeg = nullptr;
    engine::Transform* tr_GeneralLeg = nullptr;
    engine::Collider2D* col_EdgeSlide = nullptr;
    engine::Collider2D* col_CircSlide = nullptr;
    engine::CircleCollider2D* plHead = nullptr;
    engine::CircleCollider2D* enHead = nullptr;
    /// Goal markers: goal line x and crossbar y of the human's (right) and the opponents' goal.
    engine::Transform* plGatesTrigg = nullptr;
    engine::Transform* enGatesTrigg = nullptr;
    engine::SpriteRenderer* plSpr = nullptr;
    engine::Animator* goalImAnim = nullptr;
    engine::Animator* anim_PlusMoney = nullptr;
    /// Credits a human goal's money the moment the goal counts; `anim_PlusMoney` only shows it.
    PlusMoney* plusMoney = nullptr;
    engine::ui::Text* text_Bank = nullptr;
    engine::ui::Text* text_Money = nullptr;
    engine::Rigidbody2D* _rb = nullptr;
    Scripts* scr = nullptr;

    // Derived at creation; maxSpeed is set to 0 and restored by the lightning bonus.
    float maxSpeed = 0.0f;
    float jumpForce = 0.0f;
    float kickSpeed = 0.0f;
    float kickTorque = 0.0f;
    float jumpForceDef = 0.0f;

    // State.
    int Force = 0;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    bool jump = false;
    bool kick1 = false;
    bool kOvH = false;
    float timH = 0.0f;
    float kOvHTorque = 0.0f;
    bool startGame = false;
    bool freezeOnStart = false;
    bool restart = false;
    float restartTimer = 0.0f;
    int goalCheck = 0;
    int goalCheck1 = 0;
    float ballImpulseSide = 1.0f;
    float delta_Pl_En = 0.0f;

    /// The level's match set-up, set by the scene's builder; null: base skills, no upgrades, no
    /// pictures.
    const MatchSetup* matchSetup = nullptr;

    /// Raised once per goal, after the kick-off side is chosen; what it does: ConnectGoalEvent.
    GoalSignal onGoal;

    /// Goal events raised since creation (human and opponent goals); for diagnostics and tests.
    int GoalEventCount() const { return m_goalEvents; }

private:
    Scripts* Hub();
    bool PlayerGrounded();
    void WaitForStart();
    void RestartSequence();
    void GoalCheck();
    void GoalEvent();
    void Lean();
    /// Player, ball and opponents to their kick-off places, standing still.
    void KickOffPlacement();
    void KickOffThrow();
    void OverHeadStep(float step);
    void MoveStep();
    void LegMotorStep();
    void BrakeStep();
    /// Moves the leg's hinge with the leg assembly, so that the joint pivots where the leg now hangs.
    void FollowLegAssembly();
    /// The rig's parts for the shared head mechanics.
    HeadParts Parts() const;
    /// A jump may start: the head is on the ground, or no ground detector is active to tell.
    bool MayTakeOff() const;
    /// Sets the head's velocity; the leg is carried along, keeping its own swing.
    void SetHeadVelocity(engine::Vec2 velocity);
    void ActionPress(bool left);
    void ActionRelease(bool left);

    Setup m_setup;
    engine::Rigidbody2D* m_legBody = nullptr;
    LegAssemblyHinge m_legHinge;
    /// No climbing the ball: the rise stays within a jump from where the head last stood.
    RiseLimit m_rise;
    int m_goalEvents = 0;
    /// The running restart is a drop ball: it ends with a drop instead of a throw.
    bool m_dropBall = false;
    /// The kick button was released before the leg swung through; physics steps of this kick.
    bool m_kickReleased = false;
    /// The leg reached k_kickMaxAngle − k_kickThroughSlack since the press.
    bool m_kickSwungThrough = false;
    int m_kickSteps = 0;
};

} // namespace game
