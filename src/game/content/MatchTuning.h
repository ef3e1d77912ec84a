#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace game
{

// Tuning of the match, one record per behaviour that reads it. Lengths in m (world units), speeds
// in m/s, forces in N, torques in N·m, drags in 1/s, angles in degrees, times in s of game time.

/// An axis-aligned box zone.
struct ZoneBox
{
    engine::Vec2 centre;
    engine::Vec2 size;
};

/// The geometry the level scene is built from.
struct PitchTuning
{
    float leftEdgeX = 0.0f;
    float rightEdgeX = 0.0f;
    float centreX = 0.0f;
    float groundTopY = 0.0f;
    int groundLayer = 0; ///< physics layer of the ground
    float ceilingY = 0.0f;
    float leftGoalLineX = 0.0f;  ///< the opponents' goal
    float rightGoalLineX = 0.0f; ///< the human's goal
    float goalDepth = 0.0f;
    float crossbarHeight = 0.0f; ///< above the ground top
    float crossbarThickness = 0.0f;
};

struct BodiesTuning
{
    float headRadius = 0.0f;
    float headMass = 0.0f; ///< kg
    float headGravityScale = 0.0f;
    float headAngularDrag = 0.0f;
    float legLength = 0.0f;
    float legWidth = 0.0f;
    float legMass = 0.0f;
    float ballRadius = 0.0f;
    float ballGravityScale = 0.0f; ///< the ball's base gravity scale (stGrav)
    float ballBounciness = 0.0f;   ///< restitution, 0 to 1
    /// m/s; slower impacts of the ball do not bounce (low, so a slow ball bounces off the frame).
    float ballRestitutionThreshold = 0.0f;
    float rugbyBallAspect = 0.0f; ///< the rugby ball's width over its length, above 0 and at most 1
};

struct PlayerMovementTuning
{
    float maxSpeed0 = 0.0f;
    float jumpForce0 = 0.0f; ///< take-off vertical speed
    float kickSpeed0 = 0.0f; ///< degrees per second of the leg motor
    float kickTorque0 = 0.0f;
    float airResistForce = 0.0f;
    float ballStartSpeedX = 0.0f; ///< above 0
    float ballStartSpeedY = 0.0f;
    float kickOvHTorq_0 = 0.0f;
    float torqTime = 0.0f;
    float timOvH = 0.0f;
    float genTr_x = 0.0f;
    float genTr_y = 0.0f;
    float genTr_rot = 0.0f;
    float runTilt = 0.0f;                ///< degrees the face leans into a run
    float speedUpgradePercent = 0.0f;    ///< percent of speed per level of the speed upgrade
    float jumpKickUpgradePercent = 0.0f; ///< percent per level of the jump and the kick upgrades
    float brakeSpeed = 0.0f;             ///< m/s above which airResistForce brakes
    /// The kick's motor speed is kickSpeed times kickSpeedMin to kickSpeedMin + kickSpeedSpread,
    /// drawn anew every step; the leg returns at returnSpeedShare times kickSpeed.
    float kickSpeedMin = 0.0f;
    float kickSpeedSpread = 0.0f;
    float returnSpeedShare = 0.0f;
    /// A released kick swings on until the leg is this close (degrees) to its limit, or for at
    /// most kickThroughSteps physics steps.
    float kickThroughSlack = 0.0f;
    int kickThroughSteps = 1;
    float overHeadJumpShare = 0.0f; ///< share of the jump force left for the over-head take-off
    float throwVariation = 0.0f;    ///< share of ballStartSpeedX by which cos(time) varies the throw
    float closeGap = 0.0f;          ///< m between the heads' facing edges that asks the opponent to jump
    /// s: the opening freeze and the whole restart sequence; the restart's first part (the heads
    /// brake), before the kick-off places.
    float restartDelay1 = 0.0f;
    float restartDelay2 = 0.0f;
};

struct GroundTrigger1Tuning
{
    float ballDrag = 0.0f;
    float ballDragGrounded = 0.0f;
};

struct MaxHeightTuning
{
    ZoneBox zone;
    float minVel = 0.0f;
    float downForce = 0.0f; ///< below 0: pushes down
};

struct TimeManagerTuning
{
    float beginTime = 0.0f; ///< length of one period, above 1 and at most 90
    int matchPeriods = 0;   ///< 1 or 2
    bool timeFreeze = false;
    engine::Color color1;
    engine::Color color2;
    engine::Color shadowColor1;
    engine::Color shadowColor2;
    float warningSeconds = 0.0f;   ///< s left from which the colours alternate and the clock ticks
    float pauseButtonDelay = 0.0f; ///< real s the first between-periods pause holds its button back
};

/// Ball kinds, also the index of each kind's record.
enum class BonusBall_0
{
    SimpleBall = 0,
    ClownBall = 1,
    BeachBall = 2,
    RugbyBall = 3,
};

struct BonusBall
{
    BonusBall_0 _bonusBall = BonusBall_0::SimpleBall;
    float _mass = 0.0f; ///< kg
    float _drag = 0.0f; ///< the ball's drag in the air
    float _angDrag = 0.0f;
};

struct BallScriptTuning
{
    float minV = 0.0f;
    int tailPeriod = 1; ///< physics steps between trail points, 1 or more
    engine::Color stCol;
    engine::Color endCol;
    std::vector<BonusBall> _bonusBalls; ///< one per kind, in kind order
    float fireTrailSpeed = 0.0f;        ///< m/s at which the fire trail burns at full strength; above 0
    float maxV = 0.0f;                  ///< m/s at which the horizontal speed the curve uses saturates
    float rotV = 0.0f;                  ///< curve strength
    /// Gravity scale range of the normal, beach and rugby balls, and the clown ball's lower end.
    float minGravity = 0.0f;
    float minGravityClown = 0.0f;
    float maxGravity = 0.0f;
    float randPeriod = 0.0f;   ///< s between draws of the clown ball's curve factor
    float randCoeffMax = 0.0f; ///< the clown ball's curve factor is drawn from 0 to this
    float tailHideLead = 0.0f; ///< s before the restart's second delay at which the trail hides
};

struct BallTouchScriptTuning
{
    float minVelDiff = 0.0f;
};

struct BallSlowTuning
{
    float drag = 0.0f;
    std::vector<ZoneBox> zones;
};

/// Direction of a push zone.
enum class ForceVectorEnum
{
    right = 0,
    left = 1,
    up = 2,
    down = 3,
};

struct BarForceZone
{
    ZoneBox zone;
    float forceVal = 0.0f;
    ForceVectorEnum forceVectType = ForceVectorEnum::right;
};

struct BarForce1Tuning
{
    std::vector<BarForceZone> zones;
};

/// The computer opponent's tuning. Distances in m, times in s, drives as shares of a full drive.
struct EnemyTuning
{
    float moveForce = 0.0f;
    float distToBall_1 = 0.0f;
    float genTr_x = 0.0f;
    float genTr_y = 0.0f;
    float genTr_rot = 0.0f;
    float kickOvHTorq_0 = 0.0f; ///< the opposite sign of the human's
    float torqTime = 0.0f;
    float timOvH = 0.0f;
    /// Holding back while the human is back in his half: the kick reach and the distance kept
    /// behind the ball, for a random time up to holdBackMax; normalDistance otherwise.
    float holdBackReach = 0.0f;
    float holdBackDistance = 0.0f;
    float normalDistance = 0.0f;
    float holdBackMax = 0.0f;
    /// The defence window: firstPeriodWindow in the first of two periods, later
    /// (score difference * windowPerGoal + windowBase); opened by a goal that leaves the human at
    /// most windowMaxLead goals ahead.
    float firstPeriodWindow = 0.0f;
    float windowPerGoal = 0.0f;
    float windowBase = 0.0f;
    int windowMaxLead = 0;
    float speedCapShare = 0.0f; ///< share of maxSpeed a too fast head is cut to
    int driftLead = 0;          ///< goals ahead from which the opponent drifts home in the first period
    /// A kick starts with the ball within kickBand vertically and ahead by more than kickMinAhead
    /// and less than whenKick + kickExtra.
    float kickBand = 0.0f;
    float kickMinAhead = 0.0f;
    float kickExtra = 0.0f;
    float returnSpeedShare = 0.0f; ///< share of kickSpeed the leg returns at
    float aboveBall = 0.0f;        ///< m above the ball from which the head backs off
    float backOffDrive = 0.0f;     ///< the drive while backing off (below 0: backwards)
    float defArrive = 0.0f;
    float defRestartBand = 0.0f;
    float defIdleBand = 0.0f;
    float boredDelay = 0.0f;
    float boredWrap = 0.0f;
    int boredDrawEvery = 1;    ///< idle steps between new draws of the idle periods
    float boredMoveMin = 0.0f; ///< steps; each idle period is drawn from min to twice min
    float boredJumpMin = 0.0f;
    int boredPeriodAtStart = 0; ///< steps
    float tilt = 0.0f;          ///< degrees the face leans into a drive
    float tiltHold = 0.0f;
    float tiltBackMargin = 0.0f;
    /// The goalkeeper's place: (sin(t) + sweepCentre) * sweepSpan + sweepOffset right of its marker.
    float sweepCentre = 0.0f;
    float sweepSpan = 0.0f;
    float sweepOffset = 0.0f;
    float keeperReachX = 0.0f;
    float keeperReachY = 0.0f;
    /// The bicycle kick's reach: from bicycleBehind behind the head to whenKick + kickExtra ahead,
    /// bicycleLow to bicycleHigh above it; it runs bicycleRun before it is tested afresh.
    float bicycleBehind = 0.0f;
    float bicycleLow = 0.0f;
    float bicycleHigh = 0.0f;
    float bicycleRun = 0.0f;
    float bicycleJumpShare = 0.0f;
    /// Skills scale the human's base values by this much more: speed, and jump and kick.
    float speedScale = 0.0f;
    float powerScale = 0.0f;
};

struct JumpScriptTuning
{
    engine::Vec2 zoneSize; ///< the sensor box, reaching up from the head centre
    float zMin = 0.0f;     ///< swing range, 0 <= zMin < zMax < 360
    float zMax = 0.0f;
    float rotC = 0.0f;          ///< degrees per second
    float startDelay = 0.0f;    ///< s of scaled time since the level loaded before the sensor works
    float cooldown = 0.0f;      ///< s after a restart before it works again
    int secondJumpContacts = 1; ///< contacts counted before a second jump while the ball stays behind
};

struct BonusObjManagerTuning
{
    int maxBonSameTime = 0;
    float bonExistTime = 0.0f;
    float instDeltaT = 0.0f;
    float ballLineWidthNorm = 0.0f;
    float ballLineWidthBig = 0.0f;
    float ballLineWidthSmall = 0.0f;
    float kickOverHeadTorque_Norm = 0.0f;
    float kickOverHeadTorque_Big = 0.0f;
    float kickOverHeadTorque_Small = 0.0f;
    float whenKick_State_1_Norm = 0.0f;
    float whenKick_State_1_Big = 0.0f;
    float whenKick_State_1_Small = 0.0f;
    engine::Vec2 plGatPosNorm, plGatScaleNorm, plGatPosBig, plGatScaleBig, plGatPosSmall, plGatScaleSmall;
    engine::Vec2 enGatPosNorm, enGatScaleNorm, enGatPosBig, enGatScaleBig, enGatPosSmall, enGatScaleSmall;
    float molnia_TimeLength = 0.0f;
    engine::Vec2 parkingPosition; ///< of the first pickup; each further kind 4 m to the right
};

struct BonusSearchTuning
{
    int kratnost = 1; ///< tenths of a second of the clock, 1 or more
    float probeRadius = 0.0f;
};

struct TimeFreezeTuning
{
    float freezeTime = 0.0f;  ///< real seconds of slow motion before upgrades
    float frTimeScale = 0.0f; ///< above 0 and at most 1
    bool isHandleUnlim = false;
};

struct CameraSizeTuning
{
    float lerpX = 0.0f; ///< 1/s, follow speed
    float startX = 0.0f;
    float minTargetY = 0.0f;    ///< m; the near zoom's y target never goes below this
    float yFollowFactor = 0.0f; ///< the y follows this many times faster than the x
    float angCoeff = 0.0f;      ///< tilt in degrees per m/s of the human's horizontal speed
};

/// The referee's drop ball when play stalls: the ball stays within `stillRadius` of one spot, or
/// the human's and the first opponent's heads touch and each stays within it, for `stallSeconds`.
struct RefereeTuning
{
    float stillRadius = 0.0f;     ///< m, above 0
    float stallSeconds = 0.0f;    ///< s of play, above 0
    float wedgeGap = 0.0f;        ///< m between the heads' surfaces that counts as touching, 0 or more
    float dropTextSeconds = 0.0f; ///< s the "DROP BALL" text shows, above 0
};

/// Levels of the level's sounds (volumes 0 to 1). The crowd swells from its start volume to the
/// ceiling of the chosen stands; after a heard ball touch, touches stay silent for a window of frames.
struct LevelAudioTuning
{
    float maxTribVolume = 0.0f;         ///< crowd ceiling under stands (any stands index but 0)
    float maxTribVolumeNoStands = 0.0f; ///< crowd ceiling with stands 0
    float crowdStartVolume = 0.0f;      ///< above 0, at most both ceilings
    int touchWindowBelowBar = 1;        ///< frames, ball below the crossbar marker; 1 or more
    int touchWindowAboveBar = 1;        ///< frames, ball above it; 1 or more
    /// A touch's volume: its velocity change (m/s) times touchVolumePerSpeed times touchLoudVolume,
    /// and touchLoudVolume above touchFullSpeed (the sources play at most at volume 1).
    float touchFullSpeed = 0.0f;
    float touchVolumePerSpeed = 0.0f;
    float touchLoudVolume = 0.0f;
    /// Crowd volume factors per frame and the volumes where they stop: the swell towards the
    /// ceiling, the golden goal's fade towards silence and the fade after the final whistle.
    float crowdSwell = 0.0f;
    float goldenGoalFade = 0.0f;
    float goldenGoalFloor = 0.0f;
    float resultFade = 0.0f;
    float resultFloor = 0.0f;
    float goalSource = 0.0f;
    float refereeWhistleSource = 0.0f;
    float longWhistle = 0.0f;
    float ticTocSource = 0.0f;
    float kickSource = 0.0f;
    float bonus_1 = 0.0f;
    float bonus_2 = 0.0f;
    float molniya = 0.0f;
    float timeSlow_In = 0.0f;
    float timeSlow_Out = 0.0f;
    float moneyWinSource = 0.0f;
    float menuButtonsSource = 0.0f;
};

/// The practice's caption texts, as the practice controller holds them.
struct PracticeTuning
{
    std::string str_TouchTopHalf, str_StartPractice, str_FinishPractice, str_MoveHimUsing, str_KickJump,
        str_BycicleKick, str_Slowdown, str_MeetYourOpp, str_Score3Goals, str_PlayerText, str_EnemyText;
};

struct MarkersTuning
{
    engine::Vec2 leftTiltEdgeTr, rightTiltEdgeTr, topBarTr, midTr, gkStateTr, defPosTr;
    engine::Vec2 leftDownBonusTr, rightUpBonusTr, plStartTr, enStartTr;
    engine::Vec2 plGatesPracticeTr, enGatesPracticeTr;
    engine::Vec2 plGatesTrigg, enGatesTrigg; ///< goal line x and crossbar y of each goal
};

struct MatchTuning
{
    PitchTuning pitch;
    BodiesTuning bodies;
    PlayerMovementTuning playerMovement;
    GroundTrigger1Tuning groundTrigger1;
    MaxHeightTuning maxHeight;
    TimeManagerTuning timeManager;
    BallScriptTuning ballScript;
    BallTouchScriptTuning ballTouchScript;
    BallSlowTuning ballSlow;
    BarForce1Tuning barForce1;
    EnemyTuning enemy;
    JumpScriptTuning jumpScript;
    BonusObjManagerTuning bonusObjManager;
    BonusSearchTuning bonusSearch;
    TimeFreezeTuning timeFreeze;
    CameraSizeTuning cameraSize;
    RefereeTuning referee;
    MarkersTuning markers;
    PracticeTuning practice;
    LevelAudioTuning levelAudio;
};

/// An all-zero tuning, for behaviours made without content (test fixtures that only need their
/// flags); it lives as long as the program.
const MatchTuning& NoMatchTuning();

} // namespace game
