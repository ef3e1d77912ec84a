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
/// The references below are set by the scene's builder, `scr` among them.
class Enemy final : public engine::Behaviour
{
public:
    /// Degrees: a kick starts only with the leg at or above k_legAtRest and ends at k_legOut
    /// (the leg's joint range at rest).
    static constexpr float k_legAtRest = -1.0f;
    static constexpr float k_legOut = -90.0f;
    /// Degrees: the leg held over the head, then the stroke over the top towards the goal.
    static constexpr float k_bicycleHold = 180.0f;
    static constexpr float k_bicycleStroke = 270.0f;
    /// Degrees the leg is turned to on the first frame.
    static constexpr float k_legStartRotation = 90.0f;

    /// What the scene's builder sets up besides the references.
    struct Setup
    {
        EOpponentType type = EOpponentType::Classic;
        /// The content's tuning, which must outlive the opponent; null: all zero.
        const EnemyTuning* tuning = nullptr;
        /// The human's tuning: the base values of the head (read while the level has no human
        /// controller) and the restart's timing.
        const PlayerMovementTuning* base = nullptr;
        /// Centre line and defence places, read until the level has a markers behaviour.
        const MarkersTuning* markers = nullptr;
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

    /// The opponent's tuning as the content holds it.
    const EnemyTuning& Tuning() const { return m_tuning; }

    // Scene values.
    EOpponentType _enType = EOpponentType::Classic;
    /// N·m, from the tuning; the bonus manager replaces it with the negated size-bonus torque.
    float kickOvHTorq_0 = 0.0f;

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
    int boredMove = 0;
    int boredJump = 0;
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
    /// The rig's parts for the shared head mechanics.
    HeadParts Parts() const;
    /// The leg motor as the opponent swings it: mirrored, at one speed.
    LegMotor LegDrive() const;

    const EnemyTuning& m_tuning;
    const PlayerMovementTuning& m_base;
    const MarkersTuning& m_markers;
    float m_whenKickNorm = 0.0f;
    engine::Rigidbody2D* m_legBody = nullptr;
    LegAssemblyHinge m_legFollow;
    /// No climbing the ball: the rise stays within a jump from where the head last stood.
    RiseLimit m_rise;
};

} // namespace game
