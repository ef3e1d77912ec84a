#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchSetupEnums.h"
#include "game/content/MatchTuning.h"
#include "game/match/opponent/JumpLatch.h"
#include "game/match/player/HeadMechanics.h"
#include "game/match/player/LegAssemblyHinge.h"
#include "game/match/player/RiseLimit.h"
#include "game/match/setup/MatchSetup.h"

namespace engine
{
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

class Scripts;

/// A computer-controlled head. Every physics step it decides a drive from the positions of ball,
/// human and itself, the score, the clock and its timers (chase, defend with an idle sub-mode,
/// attack; a goalkeeper only guards), turns the drive into a force under a speed cap, kicks when
/// the ball is in reach and the leg is back at rest, and by type makes a bicycle kick (`Bicycle`)
/// or jumps for the ball (`Goalkeeper`). Every frame it refreshes its ground flag, its defence
/// place, its head tilt and its kick distances.
///
/// Pitch: world x grows to the right; the opponent's own goal is at the left and it attacks to
/// the right. The leg's joint angle is 0 at rest and goes down to -90 degrees as the leg swings
/// forward (counter-clockwise). Drive, speeds and forces in N, m/s, degrees per second.
/// The references below are set by the scene's builder; `scr` is looked up when left empty.
class Enemy final : public engine::Behaviour
{
public:
    /// m: the kick reach and the distance kept behind the ball while holding back, and the
    /// distance kept behind the ball otherwise.
    static constexpr float k_holdBackReach = 3.5f;
    static constexpr float k_holdBackDistance = 5.0f;
    static constexpr float k_normalDistance = 3.5f;
    /// s: each hold-back lasts a random time up to this.
    static constexpr float k_holdBackMax = 2.0f;
    /// s: the defence window at the start of the first of two periods; later ones last
    /// (score difference × k_windowPerGoal + k_windowBase) s.
    static constexpr float k_firstPeriodWindow = 35.0f;
    static constexpr float k_windowPerGoal = 0.5f;
    static constexpr float k_windowBase = 1.0f;
    /// A goal that leaves the human at most this many goals ahead opens the defence window; from
    /// this lead plus one on the opponent attacks whatever the window.
    static constexpr int k_windowMaxLead = 2;
    /// Share of maxSpeed a too fast head is cut to.
    static constexpr float k_speedCapShare = 0.98f;
    /// Lead (goals) from which the opponent drifts home in the first of two periods.
    static constexpr int k_driftLead = 3;
    /// m: the ball must be within this vertical band for a kick; a kick starts with the ball
    /// ahead by more than k_kickMinAhead and less than whenKick + k_kickExtra.
    static constexpr float k_kickBand = 5.0f;
    static constexpr float k_kickMinAhead = 1.0f;
    static constexpr float k_kickExtra = 3.0f;
    /// Degrees: a kick starts only with the leg at or above k_legAtRest and ends at k_legOut.
    static constexpr float k_legAtRest = -1.0f;
    static constexpr float k_legOut = -90.0f;
    /// Share of kickSpeed the leg returns at.
    static constexpr float k_returnSpeed = 0.9f;
    /// m above the ball from which the head backs off to land behind it.
    static constexpr float k_aboveBall = 1.0f;
    /// Drive while backing off from above the ball.
    static constexpr float k_backOff = -0.5f;
    /// m: arrival margin at the defence place, and the bands around it while the ball is away.
    static constexpr float k_defArrive = 0.5f;
    static constexpr float k_defRestartBand = 2.0f;
    static constexpr float k_defIdleBand = 3.0f;
    /// s: the ball in the human's half this long before the opponent may idle; the idle timer
    /// wraps above k_boredWrap.
    static constexpr float k_boredDelay = 0.5f;
    static constexpr float k_boredWrap = 200.0f;
    /// Idle steps between new draws of the two idle periods, and their ranges (steps).
    static constexpr int k_boredDrawEvery = 10;
    static constexpr float k_boredMoveMin = 10.0f;
    static constexpr float k_boredJumpMin = 100.0f;
    static constexpr int k_boredPeriodAtStart = 200;
    /// Degrees the head's picture leans into a drive (clockwise when driving right), and the
    /// s between new choices of the lean; m past the defence place from which a drive left leans.
    static constexpr float k_tilt = 9.0f;
    static constexpr float k_tiltHold = 0.2f;
    static constexpr float k_tiltBackMargin = 1.0f;
    /// The goalkeeper's place sweeps (sin(t) + k_sweepCentre) × k_sweepSpan + k_sweepOffset m
    /// right of its marker: from 3 m behind it to 21 m in front.
    static constexpr float k_sweepCentre = 0.5f;
    static constexpr float k_sweepSpan = 12.0f;
    static constexpr float k_sweepOffset = 3.0f;
    /// m: the goalkeeper jumps for a ball closer than these.
    static constexpr float k_keeperReachX = 10.0f;
    static constexpr float k_keeperReachY = 20.0f;
    /// m: the bicycle kick's reach: from k_bicycleBehind behind the head to whenKick + k_kickExtra
    /// ahead, from k_bicycleLow to k_bicycleHigh above it. s it runs before it is tested afresh.
    static constexpr float k_bicycleBehind = 1.0f;
    static constexpr float k_bicycleLow = 2.0f;
    static constexpr float k_bicycleHigh = 15.0f;
    static constexpr float k_bicycleRun = 0.5f;
    /// Degrees: the leg held over the head, then the stroke over the top towards the goal.
    static constexpr float k_bicycleHold = 180.0f;
    static constexpr float k_bicycleStroke = 270.0f;
    /// Share of the jump force left for the bicycle kick's take-off.
    static constexpr float k_bicycleJumpShare = 0.85f;
    /// Degrees the leg is turned to on the first frame.
    static constexpr float k_legStartRotation = 90.0f;
    /// Skills scale the human's base values by this much more (speed) and (jump, kick).
    static constexpr float k_speedScale = 1.015f;
    static constexpr float k_powerScale = 1.02f;

    /// What the scene's builder sets up besides the references.
    struct Setup
    {
        EOpponentType type = EOpponentType::Classic;
        EnemyTuning tuning;
        /// Base values of the human's head, read while the level has no human controller.
        PlayerMovementTuning base;
        /// Centre line and defence places, read until the level has a markers behaviour.
        MarkersTuning markers;
        /// m, the kick reach at normal size, read until the level has a bonus manager.
        float whenKick_State_1_Norm = 0.0f;
    };

    Enemy() : Enemy(Setup{}) {}
    explicit Enemy(Setup setup);

    /// Creation: the type, picture and skills from `matchSetup`, the derived speed, jump and kick
    /// with the league scaling; the leg hangs free.
    void Awake() override;
    /// First frame: the leg turned to its start rotation.
    void Start() override;
    /// Frame step: ground flag, defence place, head tilt, kick distances.
    void Update() override;
    /// Physics step: drive, speed control, kick; the bicycle kick or the goalkeeper's jump.
    void FixedUpdate() override;

    /// Sets the head's velocity and carries the leg along, keeping its own swing.
    void SetHeadVelocity(engine::Vec2 velocity);

    /// True stops this opponent's drive decisions and speed control (the result is shown); the
    /// clock sets it on both opponents. False at creation.
    bool gameStop = false;

    /// The level's match set-up, set by the scene's builder; null: base skills, no picture.
    const MatchSetup* matchSetup = nullptr;

    // Scene values.
    EOpponentType _enType = EOpponentType::Classic;
    float moveForce = 0.0f;
    float distToBall_1 = 0.0f;
    float genTr_x = 0.0f;
    float genTr_y = 0.0f;
    float genTr_rot = 0.0f;
    /// N·m; the bonus manager replaces it with the negated size-bonus torque.
    float kickOvHTorq_0 = 0.0f;
    float torqTime = 0.0f;
    float timOvH = 0.0f;

    engine::HingeJoint2D* legHJ = nullptr;
    engine::SpriteRenderer* enSpr = nullptr;
    engine::Collider2D* col_body = nullptr;
    engine::Collider2D* col_EdgeSlide = nullptr;
    engine::Collider2D* col_CircSlide = nullptr;
    engine::Transform* tr_GeneralLeg = nullptr;
    engine::Rigidbody2D* _rb = nullptr;
    Scripts* scr = nullptr;

    // Derived at creation; maxSpeed is set to 0 and restored by the lightning bonus.
    float maxSpeed = 0.0f;
    float jumpForce = 0.0f;
    float kickTorque = 0.0f;
    float kickSpeed = 0.0f;
    float jumpForceDef = 0.0f;

    // State.
    /// Drive: +1, -1, -0.5 or 0.
    float Force = 0.0f;
    bool isKick = false;
    float whenKick = 0.0f;
    float distToBall = 0.0f;
    /// m, the kick reach in the normal state; the bonus manager writes it.
    float whenKick_State_1 = 0.0f;
    float defPosX = 0.0f;
    bool isGrounded = false;
    float bX = 0.0f;
    float bY = 0.0f;
    float plX = 0.0f;
    float enX = 0.0f;
    float enY = 0.0f;
    bool isTimDef = true;
    float timDef = 0.0f;
    int prevScoreDiff = 0;
    float dTim = 0.0f;
    float lim = 0.0f;
    float boredTimer = 0.0f;
    int boredTimer1 = 0;
    int boredMove = k_boredPeriodAtStart;
    int boredJump = k_boredPeriodAtStart;
    int sprAnimVal = 0;
    float timerSprAnim = 0.0f;
    bool kOvH = false;
    float timH = 0.0f;
    float kOvHTorque = 0.0f;
    bool jump = false;
    JumpLatch latch;

private:
    Scripts* Hub();
    /// 0 for the first opponent's ground flag, 1 for the second's: the goalkeeper reads the second.
    int GroundFlagIndex() const;
    void FrameDefencePlace();
    void HeadTilt();
    void DistanceToBallState();
    void DriveDecision();
    void Defend();
    void EnemyBored();
    void Attack();
    void SpeedControl();
    void KickControl();
    void BicycleKick();
    void GoalkeeperJump();
    /// The jump latch's step with this head's flags.
    void JumpLatchStep();
    void SetLegLimitsAtRest();
    /// The rig's parts for the shared head mechanics.
    HeadParts Parts() const;

    Setup m_setup;
    engine::Rigidbody2D* m_legBody = nullptr;
    LegAssemblyHinge m_legFollow;
    /// No climbing the ball: the rise stays within a jump from where the head last stood.
    RiseLimit m_rise;
};

} // namespace game
