/*
 * Fills the match tuning of a ContentDatabase from one content file and refuses values that break
 * the rules of a match. ReadMatch creates the reader, fetches the root node and passes both to a
 * function for nearly every section; that function reads its values by key, checks ranges and the
 * rules tying several values together, and returns a filled struct. Two sections are checked
 * against earlier ones, the ball script against the bodies and the opponent against the player's
 * movement, so the order of calls in ReadMatch matters there. NoMatchTuning stands apart and hands
 * out a default-constructed set.
 */
#include "game/content/MatchTuning.h"

#include "engine/physics/PhysicsTuning.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <algorithm>
#include <limits>

namespace game::content_detail
{

namespace
{

// The largest finite float, passed as the upper bound where a value has only a lower limit.
constexpr float k_unbounded = std::numeric_limits<float>::max();
// A name's position is its enumerator value. ReadBallScript relies on this twice, to turn the text
// into a kind and to check that entry i of the file's list is kind i, so a reordered enum needs
// this array reordered with it.
constexpr std::array<std::string_view, 4> k_ballKindNames{"SimpleBall", "ClownBall", "BeachBall",
                                                          "RugbyBall"};
// In enumerator order as well, because ReadBarForce turns a name into its direction by this table.
constexpr std::array<std::string_view, 4> k_forceVectorNames{"right", "left", "up", "down"};
// Ties each table to its enum through the last enumerator: with four names RugbyBall must have the
// value 3. A kind appended after it needs a new name here and this check moved on to the new last
// enumerator. The check sees only the count, so the order of the names has to be kept by hand.
static_assert(static_cast<std::size_t>(BonusBall_0::RugbyBall) + 1 == k_ballKindNames.size());
static_assert(static_cast<std::size_t>(ForceVectorEnum::down) + 1 == k_forceVectorNames.size());
// Pickup kinds; the spawn draw needs at least one kind besides the video bonus left to draw.
constexpr int k_bonusKindCount = 16;

// Reads a number that may be 0 but not negative. Used where 0 is a meaningful setting, such as no
// drag or no delay; values that must not vanish go through reader.Positive instead.
float NonNegative(const ContentReader& reader, const Node& object, std::string_view key)
{
    return reader.NumberIn(reader.Field(object, key), 0.0f, k_unbounded);
}

/// A share above 0 and at most 1.
float ShareOf(const ContentReader& reader, const Node& object, std::string_view key)
{
    // The node is kept because it is needed twice, for reading the number and for naming the place
    // of a failure.
    const Node node = reader.Field(object, key);
    // This range includes both ends, so a 1 is accepted here and a 0 also gets through; the test
    // below takes the 0 out. For example 0.25 and 1 are returned, while 0 is reported as "must be
    // above 0".
    const float share = reader.NumberIn(node, 0.0f, 1.0f);
    if (share <= 0.0f)
    {
        reader.Fail(node, "must be above 0");
    }
    return share;
}

// Reads a width and height and requires both to be above 0, so a flat box such as (2, 0) is
// refused just like one with a negative side. The failure names the whole vector, not the single
// component.
engine::Vec2 Size(const ContentReader& reader, const Node& node)
{
    const engine::Vec2 size = reader.Vector2(node);
    if (size.x <= 0.0f || size.y <= 0.0f)
    {
        reader.Fail(node, "a size must be above 0 in x and y");
    }
    return size;
}

// Builds a box from two sibling keys of the same object. The centre may lie anywhere, while the
// extent goes through Size. The braces fill ZoneBox by position, so the order here must follow its
// members: centre first, then size.
ZoneBox Zone(const ContentReader& reader, const Node& object, std::string_view centreKey,
             std::string_view sizeKey)
{
    return {reader.Vector2(object, centreKey), Size(reader, reader.Field(object, sizeKey))};
}

// Reads the pitch geometry. Single values are only checked for sign where they are lengths; the
// positions along x and the ceiling are then checked against each other, since each could be
// plausible alone and still give an impossible pitch.
PitchTuning ReadPitch(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "Pitch",
                                      {"leftEdgeX", "rightEdgeX", "centreX", "groundTopY", "groundLayer",
                                       "ceilingY", "leftGoalLineX", "rightGoalLineX", "goalDepth",
                                       "crossbarHeight", "crossbarThickness"});
    PitchTuning t;
    t.leftEdgeX = reader.Number(n, "leftEdgeX");
    t.rightEdgeX = reader.Number(n, "rightEdgeX");
    t.centreX = reader.Number(n, "centreX");
    t.groundTopY = reader.Number(n, "groundTopY");
    // Layers count from 0, so the highest valid index is one less than their number: with 8 layers
    // it would be 7.
    t.groundLayer =
        reader.IntegerIn(reader.Field(n, "groundLayer"), 0, engine::physics_tuning::k_layerCount - 1);
    t.ceilingY = reader.Number(n, "ceilingY");
    t.leftGoalLineX = reader.Number(n, "leftGoalLineX");
    t.rightGoalLineX = reader.Number(n, "rightGoalLineX");
    t.goalDepth = reader.Positive(n, "goalDepth");
    t.crossbarHeight = reader.Positive(n, "crossbarHeight");
    t.crossbarThickness = reader.Positive(n, "crossbarThickness");
    // Walks the pitch from left to right. With leftEdgeX -10, goalDepth 1 and leftGoalLineX -9 the
    // first test is -9 <= -9 and passes, so a goal may touch the edge behind it. The centre
    // comparisons are strict, so neither goal line may lie on the centre.
    const bool ordered = t.leftEdgeX + t.goalDepth <= t.leftGoalLineX && t.leftGoalLineX < t.centreX &&
                         t.centreX < t.rightGoalLineX && t.rightGoalLineX + t.goalDepth <= t.rightEdgeX;
    if (!ordered)
    {
        reader.Fail(
            n, "the goals must lie inside the edges on either side of the centre line (leftEdgeX + goalDepth "
               "<= leftGoalLineX < centreX < rightGoalLineX <= rightEdgeX - goalDepth)");
    }
    // The crossbar height is measured from the ground, hence the sum. With groundTopY -4 and
    // crossbarHeight 3 the ceiling has to be above -1; exactly -1 is refused.
    if (t.ceilingY <= t.groundTopY + t.crossbarHeight)
    {
        reader.Fail(ChildPath(n.path, "ceilingY"), "must be above the crossbars");
    }
    return t;
}

// Reads the sizes, masses and material values of the heads, legs and ball. The result is also
// handed to ReadBallScript, which checks ballGravityScale against the limits of its own section.
BodiesTuning ReadBodies(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "Bodies",
                                      {"headRadius", "headMass", "headGravityScale", "headAngularDrag",
                                       "legLength", "legWidth", "legMass", "ballRadius", "ballGravityScale",
                                       "ballBounciness", "ballRestitutionThreshold", "rugbyBallAspect"});
    BodiesTuning t;
    t.headRadius = reader.Positive(n, "headRadius");
    t.headMass = reader.Positive(n, "headMass");
    t.headGravityScale = reader.Positive(n, "headGravityScale");
    t.headAngularDrag = NonNegative(reader, n, "headAngularDrag");
    t.legLength = reader.Positive(n, "legLength");
    t.legWidth = reader.Positive(n, "legWidth");
    t.legMass = reader.Positive(n, "legMass");
    t.ballRadius = reader.Positive(n, "ballRadius");
    // Within the curving flight's range: checked with BallScript.
    t.ballGravityScale = reader.Positive(n, "ballGravityScale");
    // Both ends are allowed: 0 is a ball that does not bounce and 1 one that keeps its full speed,
    // as is usual for a restitution value.
    t.ballBounciness = reader.NumberIn(reader.Field(n, "ballBounciness"), 0.0f, 1.0f);
    t.ballRestitutionThreshold = NonNegative(reader, n, "ballRestitutionThreshold");
    // The same rule as ShareOf, above 0 and at most 1, written out in two steps. An aspect of 1
    // passes and 0 fails, since 0 would leave the ball without one of its dimensions.
    t.rugbyBallAspect = reader.NumberIn(reader.Field(n, "rugbyBallAspect"), 0.0f, 1.0f);
    if (t.rugbyBallAspect <= 0.0f)
    {
        reader.Fail(ChildPath(n.path, "rugbyBallAspect"), "must be above 0");
    }
    return t;
}

// Reads the human player's movement, the kick-off throw and the restart timing. Unit suffixes such
// as _deg, _share or _m_per_s exist only in the file's keys; the fields drop them, so the key is
// the place to look up a unit. ReadEnemy later uses the result for its sign check on the torque.
PlayerMovementTuning ReadPlayerMovement(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "PlayerMovement",
                                      {"maxSpeed0",
                                       "jumpForce0",
                                       "kickSpeed0",
                                       "kickTorque0",
                                       "airResistForce",
                                       "ballStartSpeedX",
                                       "ballStartSpeedY",
                                       "kickOvHTorq_0",
                                       "torqTime",
                                       "timOvH",
                                       "genTr_x",
                                       "genTr_y",
                                       "genTr_rot",
                                       "runTilt_deg",
                                       "speedUpgrade_percent_per_level",
                                       "jumpKickUpgrade_percent_per_level",
                                       "brakeSpeed_m_per_s",
                                       "kickSpeedMin_share",
                                       "kickSpeedSpread_share",
                                       "returnSpeed_share",
                                       "kickThroughSlack_deg",
                                       "kickThroughSteps",
                                       "overHeadJump_share",
                                       "throwVariation_share",
                                       "closeGap_m",
                                       "restartDelay1_s",
                                       "restartDelay2_s"});
    PlayerMovementTuning t;
    t.maxSpeed0 = reader.Positive(n, "maxSpeed0");
    t.jumpForce0 = reader.Positive(n, "jumpForce0");
    t.kickSpeed0 = reader.Positive(n, "kickSpeed0");
    t.kickTorque0 = reader.Positive(n, "kickTorque0");
    t.airResistForce = NonNegative(reader, n, "airResistForce");
    // Positive, or the kick-off throw goes the wrong way.
    t.ballStartSpeedX = reader.Positive(n, "ballStartSpeedX");
    t.ballStartSpeedY = reader.Number(n, "ballStartSpeedY");
    // Either sign is accepted here. The sign chosen decides which one ReadEnemy accepts for the
    // opponent's torque.
    t.kickOvHTorq_0 = reader.Number(n, "kickOvHTorq_0");
    t.torqTime = reader.Positive(n, "torqTime");
    t.timOvH = reader.Positive(n, "timOvH");
    t.genTr_x = reader.Number(n, "genTr_x");
    t.genTr_y = reader.Number(n, "genTr_y");
    t.genTr_rot = reader.Number(n, "genTr_rot");
    // Degrees, up to a quarter turn either way; the sign gives the direction of the lean, so
    // negative values are valid.
    t.runTilt = reader.NumberIn(reader.Field(n, "runTilt_deg"), -90.0f, 90.0f);
    // A percentage and not a fraction: 5 means five percent per level, not 0.05. A 0 is accepted
    // and makes a level add nothing.
    t.speedUpgradePercent = NonNegative(reader, n, "speedUpgrade_percent_per_level");
    t.jumpKickUpgradePercent = NonNegative(reader, n, "jumpKickUpgrade_percent_per_level");
    t.brakeSpeed = NonNegative(reader, n, "brakeSpeed_m_per_s");
    t.kickSpeedMin = reader.Positive(n, "kickSpeedMin_share");
    t.kickSpeedSpread = NonNegative(reader, n, "kickSpeedSpread_share");
    t.returnSpeedShare = reader.Positive(n, "returnSpeed_share");
    t.kickThroughSlack = reader.NumberIn(reader.Field(n, "kickThroughSlack_deg"), 0.0f, 90.0f);
    // At least one step, or a tap never kicks.
    t.kickThroughSteps = reader.IntegerIn(reader.Field(n, "kickThroughSteps"), 1, 10000);
    t.overHeadJumpShare = ShareOf(reader, n, "overHeadJump_share");
    // Well below 1, so that the throw always goes towards the side that conceded.
    t.throwVariation = reader.NumberIn(reader.Field(n, "throwVariation_share"), 0.0f, 0.5f);
    t.closeGap = NonNegative(reader, n, "closeGap_m");
    t.restartDelay1 = reader.Positive(n, "restartDelay1_s");
    // The node is held because the comparison below may have to report this key. It can only be
    // checked once restartDelay1 has been read.
    const Node firstPart = reader.Field(n, "restartDelay2_s");
    t.restartDelay2 = reader.Positive(firstPart);
    // The second delay is a part of the first, so it has to be strictly shorter. With
    // restartDelay1 at 2 s, 1.5 s passes and leaves 0.5 s for the rest, while 2 s is refused
    // because nothing would remain.
    if (t.restartDelay2 >= t.restartDelay1)
    {
        reader.Fail(firstPart, "must be below restartDelay1_s (the restart's first part)");
    }
    return t;
}

// Both drags may be 0. They are placed in the struct by position and are of the same kind, so
// swapping the members of GroundTrigger1Tuning without swapping them here would exchange the two
// values with no error from the compiler.
GroundTrigger1Tuning ReadGroundTrigger(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "GroundTrigger1", {"ballDrag", "ballDragGrounded"});
    return {NonNegative(reader, n, "ballDrag"), NonNegative(reader, n, "ballDragGrounded")};
}

// Reads the zone that pushes heads down. The speed threshold minVel may have either sign, but the
// force must be negative because up is positive: -5 passes, while 0 and 5 are refused.
MaxHeightTuning ReadMaxHeight(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "MaxHeight", {"zoneCentre", "zoneSize", "minVel", "downForce"});
    MaxHeightTuning t;
    t.zone = Zone(reader, n, "zoneCentre", "zoneSize");
    t.minVel = reader.Number(n, "minVel");
    const Node down = reader.Field(n, "downForce");
    t.downForce = reader.Number(down);
    if (t.downForce >= 0.0f)
    {
        reader.Fail(down, "must be below 0 (the zone pushes heads down)");
    }
    return t;
}

// Reads the match clock: its length, number of periods, colours and delays. The two narrow ranges
// below follow from how the clock displays and counts, so widening them needs a change to the
// clock too.
TimeManagerTuning ReadTimeManager(const ContentReader& reader, const Node& root)
{
    const Node n =
        reader.ObjectField(root, "TimeManager",
                           {"beginTime", "matchPeriods", "timeFreeze", "color1", "color2", "shadowColor1",
                            "shadowColor2", "warning_s", "pauseButtonDelay_real_s"});
    TimeManagerTuning t;
    // The clock shows the minute digit 1 only from 90 s down; a period of 1 s or less never runs.
    t.beginTime = reader.NumberIn(reader.Field(n, "beginTime"), 2.0f, 90.0f);
    // The clock handles at most two period ends, so a third period would never end.
    t.matchPeriods = reader.IntegerIn(reader.Field(n, "matchPeriods"), 1, 2);
    t.timeFreeze = reader.Bool(n, "timeFreeze");
    t.color1 = reader.Colour(n, "color1");
    t.color2 = reader.Colour(n, "color2");
    t.shadowColor1 = reader.Colour(n, "shadowColor1");
    t.shadowColor2 = reader.Colour(n, "shadowColor2");
    // A 0 is accepted here and for the pause button delay below.
    t.warningSeconds = NonNegative(reader, n, "warning_s");
    t.pauseButtonDelay = NonNegative(reader, n, "pauseButtonDelay_real_s");
    return t;
}

// Reads the ball's trail, its four kinds and the curving flight. It takes the bodies already read
// as an argument because the ball's base gravity scale is stored there, while the range that scale
// must fit is stored in this section.
BallScriptTuning ReadBallScript(const ContentReader& reader, const Node& root, const BodiesTuning& bodies)
{
    const Node n = reader.ObjectField(root, "BallScript",
                                      {"minV", "tailPeriod", "stCol", "endCol", "bonusBalls",
                                       "fireTrailSpeed", "curveMaxSpeed_m_per_s", "curveStrength",
                                       "gravityScaleMin", "gravityScaleMinClown", "gravityScaleMax",
                                       "clownDrawPeriod_s", "clownCurveFactorMax", "tailHideLead_s"});
    BallScriptTuning t;
    t.minV = NonNegative(reader, n, "minV");
    t.tailPeriod = reader.IntegerIn(reader.Field(n, "tailPeriod"), 1, 1000);
    t.stCol = reader.Colour(n, "stCol");
    t.endCol = reader.Colour(n, "endCol");
    // The number of kinds is passed along with the node, as the list is meant to hold one entry
    // for each of them.
    const std::vector<Node> balls = reader.Array(reader.Field(n, "bonusBalls"), k_ballKindNames.size());
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        reader.Object(balls[i], {"bonusBall", "mass", "drag", "angDrag"});
        BonusBall ball;
        const Node kind = reader.Field(balls[i], "bonusBall");
        ball._bonusBall = reader.Enum<BonusBall_0>(kind, k_ballKindNames);
        // The list is written in kind order so that a kind's value can serve as its index. If the
        // second entry (i = 1) names "BeachBall", its value differs from 1 and the load reports
        // that "ClownBall" was expected. This also rules out duplicates, since a kind can match
        // only one position.
        if (static_cast<std::size_t>(ball._bonusBall) != i)
        {
            reader.Fail(kind,
                        "expected \"" + std::string(k_ballKindNames[i]) +
                            "\": the list is in kind order (SimpleBall, ClownBall, BeachBall, RugbyBall)");
        }
        ball._mass = reader.Positive(balls[i], "mass");
        ball._drag = NonNegative(reader, balls[i], "drag");
        ball._angDrag = NonNegative(reader, balls[i], "angDrag");
        // Pushed only after the order check, so the position in this vector equals the value of
        // the kind.
        t._bonusBalls.push_back(ball);
    }
    t.fireTrailSpeed = reader.Positive(n, "fireTrailSpeed");
    // From here on several fields have names unlike their keys: curveMaxSpeed becomes maxV and
    // curveStrength becomes rotV. A strength of 0 is accepted, whereas the maximum speed must be
    // above 0.
    t.maxV = reader.Positive(n, "curveMaxSpeed_m_per_s");
    t.rotV = NonNegative(reader, n, "curveStrength");
    t.minGravity = reader.Number(n, "gravityScaleMin");
    t.minGravityClown = reader.Number(n, "gravityScaleMinClown");
    // Read after both minimums, because one maximum serves both of them. Gravity scales may be
    // negative here, so only their order is checked.
    const Node maxGravity = reader.Field(n, "gravityScaleMax");
    t.maxGravity = reader.Number(maxGravity);
    // The two minimums need no order between themselves. With 0.5 and -0.5 the maximum must be at
    // least 0.5; being equal is allowed and leaves a range of a single value.
    if (t.maxGravity < t.minGravity || t.maxGravity < t.minGravityClown)
    {
        reader.Fail(maxGravity, "must not be below gravityScaleMin nor gravityScaleMinClown");
    }
    // The curving flight clamps the base gravity scale to this range.
    if (bodies.ballGravityScale < t.minGravity || bodies.ballGravityScale > t.maxGravity)
    {
        // The path is spelled out as text because only the values of the Bodies section are at
        // hand here, not its node. It must be changed along with the key in ReadBodies. With a
        // range of 0.5 to 2 a base scale of 1 passes and 0.4 ends here.
        reader.Fail("Bodies.ballGravityScale",
                    "must lie within BallScript.gravityScaleMin and gravityScaleMax");
    }
    // The random part of the clown ball's flight: clownDrawPeriod goes to randPeriod and
    // clownCurveFactorMax to randCoeffMax. Both accept 0.
    t.randPeriod = NonNegative(reader, n, "clownDrawPeriod_s");
    t.randCoeffMax = NonNegative(reader, n, "clownCurveFactorMax");
    t.tailHideLead = NonNegative(reader, n, "tailHideLead_s");
    return t;
}

// Reads one drag value shared by a list of zones. The zones have no drag of their own, so a zone
// of different strength would need a new key and field.
BallSlowTuning ReadBallSlow(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "BallSlow", {"drag", "zones"});
    BallSlowTuning t;
    t.drag = NonNegative(reader, n, "drag");
    // No count is asked for here, so the file decides how many zones there are. With none the loop
    // does not run and the zone list stays empty.
    for (const Node& zone : reader.Array(reader.Field(n, "zones")))
    {
        reader.Object(zone, {"centre", "size"});
        t.zones.push_back(Zone(reader, zone, "centre", "size"));
    }
    return t;
}

// Reads the push zones. Unlike in BallSlow, each zone has its own strength and direction, so they
// are collected as BarForceZone entries in file order.
BarForce1Tuning ReadBarForce(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "BarForce1", {"zones"});
    BarForce1Tuning t;
    for (const Node& zone : reader.Array(reader.Field(n, "zones")))
    {
        reader.Object(zone, {"centre", "size", "forceVal", "forceVectType"});
        BarForceZone push;
        push.zone = Zone(reader, zone, "centre", "size");
        push.forceVal = reader.Number(zone, "forceVal");
        // The file holds the direction as a word, one of right, left, up or down, and
        // k_forceVectorNames gives its enumerator. The sign of forceVal is not restricted next to
        // it.
        push.forceVectType =
            reader.Enum<ForceVectorEnum>(reader.Field(zone, "forceVectType"), k_forceVectorNames);
        t.zones.push_back(push);
    }
    return t;
}

// Reads everything the computer opponent's behaviour depends on, from its driving force to the
// idle moves and the bicycle kick. The player's movement is passed in for a single check, that the
// overhead torques of the two sides turn opposite ways. As in PlayerMovement, units are given only
// by the keys.
EnemyTuning ReadEnemy(const ContentReader& reader, const Node& root, const PlayerMovementTuning& player)
{
    const Node n = reader.ObjectField(root, "Enemy",
                                      {"moveForce",
                                       "distToBall_1",
                                       "genTr_x",
                                       "genTr_y",
                                       "genTr_rot",
                                       "kickOvHTorq_0",
                                       "torqTime",
                                       "timOvH",
                                       "holdBackReach_m",
                                       "holdBackDistance_m",
                                       "normalDistance_m",
                                       "holdBackMax_s",
                                       "firstPeriodWindow_s",
                                       "windowPerGoal_s",
                                       "windowBase_s",
                                       "windowMaxLead_goals",
                                       "speedCap_share",
                                       "driftLead_goals",
                                       "kickBand_m",
                                       "kickMinAhead_m",
                                       "kickExtra_m",
                                       "returnSpeed_share",
                                       "aboveBall_m",
                                       "backOffDrive_share",
                                       "defArrive_m",
                                       "defRestartBand_m",
                                       "defIdleBand_m",
                                       "boredDelay_s",
                                       "boredWrap_s",
                                       "boredDrawEvery_steps",
                                       "boredMoveMin_steps",
                                       "boredJumpMin_steps",
                                       "boredPeriodAtStart_steps",
                                       "tilt_deg",
                                       "tiltHold_s",
                                       "tiltBackMargin_m",
                                       "sweepCentre",
                                       "sweepSpan_m",
                                       "sweepOffset_m",
                                       "keeperReachX_m",
                                       "keeperReachY_m",
                                       "bicycleBehind_m",
                                       "bicycleLow_m",
                                       "bicycleHigh_m",
                                       "bicycleRun_s",
                                       "bicycleJump_share",
                                       "speedScale",
                                       "powerScale"});
    EnemyTuning t;
    t.moveForce = reader.Positive(n, "moveForce");
    t.distToBall_1 = NonNegative(reader, n, "distToBall_1");
    t.genTr_x = reader.Number(n, "genTr_x");
    t.genTr_y = reader.Number(n, "genTr_y");
    t.genTr_rot = reader.Number(n, "genTr_rot");
    // Kept as a node since the sign check that follows reports this key, the opponent's, and not
    // the player's.
    const Node torque = reader.Field(n, "kickOvHTorq_0");
    t.kickOvHTorq_0 = reader.Number(torque);
    // The size bonuses write the negated torque of the human's kind into the opponent.
    if (t.kickOvHTorq_0 * player.kickOvHTorq_0 > 0.0f)
    {
        // The product of two numbers is positive exactly when both have the same sign. With 5 for
        // the player, -5 here gives -25 and passes, while 5 gives 25 and is refused. A 0 on either
        // side gives 0, which also passes.
        reader.Fail(torque, "must have the opposite sign of PlayerMovement.kickOvHTorq_0");
    }
    t.torqTime = reader.Positive(n, "torqTime");
    t.timOvH = reader.Positive(n, "timOvH");
    t.holdBackReach = reader.Positive(n, "holdBackReach_m");
    t.holdBackDistance = NonNegative(reader, n, "holdBackDistance_m");
    t.normalDistance = NonNegative(reader, n, "normalDistance_m");
    t.holdBackMax = NonNegative(reader, n, "holdBackMax_s");
    t.firstPeriodWindow = NonNegative(reader, n, "firstPeriodWindow_s");
    t.windowPerGoal = NonNegative(reader, n, "windowPerGoal_s");
    t.windowBase = NonNegative(reader, n, "windowBase_s");
    // A count of goals, so a whole number; 0 is valid here, whereas driftLead below starts at 1.
    t.windowMaxLead = reader.IntegerIn(reader.Field(n, "windowMaxLead_goals"), 0, 100);
    t.speedCapShare = ShareOf(reader, n, "speedCap_share");
    t.driftLead = reader.IntegerIn(reader.Field(n, "driftLead_goals"), 1, 100);
    t.kickBand = reader.Positive(n, "kickBand_m");
    t.kickMinAhead = NonNegative(reader, n, "kickMinAhead_m");
    t.kickExtra = NonNegative(reader, n, "kickExtra_m");
    t.returnSpeedShare = reader.Positive(n, "returnSpeed_share");
    t.aboveBall = NonNegative(reader, n, "aboveBall_m");
    // A share of the drive in the backward direction, so it runs from -1 up to but not including
    // 0.
    const Node backOff = reader.Field(n, "backOffDrive_share");
    t.backOffDrive = reader.NumberIn(backOff, -1.0f, 0.0f);
    // The range above still lets 0 through, and this takes it out: -0.5 passes, but with 0 the
    // head would stand still instead of backing off.
    if (t.backOffDrive >= 0.0f)
    {
        reader.Fail(backOff, "must be below 0 (the head backs off)");
    }
    t.defArrive = NonNegative(reader, n, "defArrive_m");
    t.defRestartBand = NonNegative(reader, n, "defRestartBand_m");
    t.defIdleBand = NonNegative(reader, n, "defIdleBand_m");
    t.boredDelay = NonNegative(reader, n, "boredDelay_s");
    // Must be above 0, unlike the delay before it, which may be 0.
    t.boredWrap = reader.Positive(n, "boredWrap_s");
    // The idle steps are counted modulo these, so none may be 0.
    t.boredDrawEvery = reader.IntegerIn(reader.Field(n, "boredDrawEvery_steps"), 1, 1000000);
    // These two minimums are counted in steps but read as floating-point numbers, so a fraction
    // such as 1.5 is within the range; the other two step values around them are whole numbers.
    t.boredMoveMin = reader.NumberIn(reader.Field(n, "boredMoveMin_steps"), 1.0f, 1000000.0f);
    t.boredJumpMin = reader.NumberIn(reader.Field(n, "boredJumpMin_steps"), 1.0f, 1000000.0f);
    t.boredPeriodAtStart = reader.IntegerIn(reader.Field(n, "boredPeriodAtStart_steps"), 1, 1000000);
    t.tilt = reader.NumberIn(reader.Field(n, "tilt_deg"), -90.0f, 90.0f);
    t.tiltHold = NonNegative(reader, n, "tiltHold_s");
    t.tiltBackMargin = NonNegative(reader, n, "tiltBackMargin_m");
    t.sweepCentre = reader.Number(n, "sweepCentre");
    t.sweepSpan = NonNegative(reader, n, "sweepSpan_m");
    t.sweepOffset = reader.Number(n, "sweepOffset_m");
    t.keeperReachX = reader.Positive(n, "keeperReachX_m");
    t.keeperReachY = reader.Positive(n, "keeperReachY_m");
    t.bicycleBehind = NonNegative(reader, n, "bicycleBehind_m");
    // The lower end of a height band is kept as a node to report the pair. Either end may be
    // negative, as only their order matters.
    const Node low = reader.Field(n, "bicycleLow_m");
    t.bicycleLow = reader.Number(low);
    t.bicycleHigh = reader.Number(n, "bicycleHigh_m");
    // An empty band is refused as well as a reversed one: low 0.2 with high 1 passes, low 1 with
    // high 1 does not.
    if (t.bicycleHigh <= t.bicycleLow)
    {
        reader.Fail(low, "must be below bicycleHigh_m");
    }
    t.bicycleRun = reader.Positive(n, "bicycleRun_s");
    t.bicycleJumpShare = ShareOf(reader, n, "bicycleJump_share");
    t.speedScale = reader.Positive(n, "speedScale");
    t.powerScale = reader.Positive(n, "powerScale");
    return t;
}

// Reads the jump and leg swing values. The angles zMin and zMax are in degrees and are checked as
// a pair, because the swing needs one unbroken range between them.
JumpScriptTuning ReadJumpScript(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(
        root, "JumpScript",
        {"zoneSize", "zMin", "zMax", "rotC", "startDelay_s", "cooldown_s", "secondJumpContacts"});
    JumpScriptTuning t;
    t.zoneSize = Size(reader, reader.Field(n, "zoneSize"));
    // Allows 0 to 360, but the checks on zMax narrow this: at 360 no zMax could be both greater
    // than it and below 360, so the usable values end just under 360.
    t.zMin = reader.NumberIn(reader.Field(n, "zMin"), 0.0f, 360.0f);
    const Node zMax = reader.Field(n, "zMax");
    t.zMax = reader.Number(zMax);
    // The swing compares positive angles, so its range must not wrap through 0.
    if (t.zMax <= t.zMin || t.zMax >= 360.0f)
    {
        // With zMin 300, a zMax of 350 passes. A zMax of 20, meant as 20 degrees past the full
        // turn, is refused because 20 is not above 300. So is 380, which is above zMin but not
        // below 360.
        reader.Fail(zMax, "must be above zMin and below 360");
    }
    t.rotC = reader.Positive(n, "rotC");
    t.startDelay = NonNegative(reader, n, "startDelay_s");
    t.cooldown = NonNegative(reader, n, "cooldown_s");
    t.secondJumpContacts = reader.IntegerIn(reader.Field(n, "secondJumpContacts"), 1, 1000000);
    return t;
}

// Reads the timing and limits of the pickups and the values for the size bonuses. Most of the
// latter come in threes, Norm, Big and Small, with the same kind of check for each of the three; a
// new size would need one more entry in every group.
BonusObjManagerTuning ReadBonusObjManager(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "BonusObjManager",
                                      {"maxBonSameTime",
                                       "bonExistTime",
                                       "instDeltaT",
                                       "ballLineWidthNorm",
                                       "ballLineWidthBig",
                                       "ballLineWidthSmall",
                                       "kickOverHeadTorque_Norm",
                                       "kickOverHeadTorque_Big",
                                       "kickOverHeadTorque_Small",
                                       "whenKick_State_1_Norm",
                                       "whenKick_State_1_Big",
                                       "whenKick_State_1_Small",
                                       "plGatPosNorm",
                                       "plGatScaleNorm",
                                       "plGatPosBig",
                                       "plGatScaleBig",
                                       "plGatPosSmall",
                                       "plGatScaleSmall",
                                       "enGatPosNorm",
                                       "enGatScaleNorm",
                                       "enGatPosBig",
                                       "enGatScaleBig",
                                       "enGatPosSmall",
                                       "enGatScaleSmall",
                                       "molnia_TimeLength",
                                       "parkingPosition"});
    BonusObjManagerTuning t;
    const Node maxSameTime = reader.Field(n, "maxBonSameTime");
    t.maxBonSameTime = reader.IntegerIn(maxSameTime, 1, k_bonusKindCount);
    // 16 is inside the range above and is caught here, so that its message can tell why it is
    // refused. The usable values are therefore 1 to 15, leaving at least one kind besides the
    // video bonus that is not on the pitch already.
    if (t.maxBonSameTime == k_bonusKindCount)
    {
        reader.Fail(maxSameTime, "16 can leave only the video bonus to draw, and the draw would never end; "
                                 "at most 15");
    }
    t.bonExistTime = reader.Positive(n, "bonExistTime");
    t.instDeltaT = reader.Positive(n, "instDeltaT");
    t.ballLineWidthNorm = reader.Positive(n, "ballLineWidthNorm");
    t.ballLineWidthBig = reader.Positive(n, "ballLineWidthBig");
    t.ballLineWidthSmall = reader.Positive(n, "ballLineWidthSmall");
    // The torques may have either sign. There is one set for both sides, because the opponent gets
    // the negated value when a size bonus is applied to it; ReadEnemy's sign check follows the
    // same convention.
    t.kickOverHeadTorque_Norm = reader.Number(n, "kickOverHeadTorque_Norm");
    t.kickOverHeadTorque_Big = reader.Number(n, "kickOverHeadTorque_Big");
    t.kickOverHeadTorque_Small = reader.Number(n, "kickOverHeadTorque_Small");
    t.whenKick_State_1_Norm = reader.Positive(n, "whenKick_State_1_Norm");
    t.whenKick_State_1_Big = reader.Positive(n, "whenKick_State_1_Big");
    t.whenKick_State_1_Small = reader.Positive(n, "whenKick_State_1_Small");
    // For the pl and en groups alike, positions are free and scales go through Size, so that no
    // goal can be scaled to nothing or mirrored by a negative factor.
    t.plGatPosNorm = reader.Vector2(n, "plGatPosNorm");
    t.plGatScaleNorm = Size(reader, reader.Field(n, "plGatScaleNorm"));
    t.plGatPosBig = reader.Vector2(n, "plGatPosBig");
    t.plGatScaleBig = Size(reader, reader.Field(n, "plGatScaleBig"));
    t.plGatPosSmall = reader.Vector2(n, "plGatPosSmall");
    t.plGatScaleSmall = Size(reader, reader.Field(n, "plGatScaleSmall"));
    t.enGatPosNorm = reader.Vector2(n, "enGatPosNorm");
    t.enGatScaleNorm = Size(reader, reader.Field(n, "enGatScaleNorm"));
    t.enGatPosBig = reader.Vector2(n, "enGatPosBig");
    t.enGatScaleBig = Size(reader, reader.Field(n, "enGatScaleBig"));
    t.enGatPosSmall = reader.Vector2(n, "enGatPosSmall");
    t.enGatScaleSmall = Size(reader, reader.Field(n, "enGatScaleSmall"));
    t.molnia_TimeLength = reader.Positive(n, "molnia_TimeLength");
    // A plain position with no check against the pitch, so it may lie outside the edges.
    t.parkingPosition = reader.Vector2(n, "parkingPosition");
    return t;
}

// Both values are set by position: the whole number first, from 1 to 10000, then the radius, which
// must be above 0. The order has to match the members of BonusSearchTuning.
BonusSearchTuning ReadBonusSearch(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "BonusSearch", {"kratnost", "probeRadius"});
    return {reader.IntegerIn(reader.Field(n, "kratnost"), 1, 10000), reader.Positive(n, "probeRadius")};
}

// Reads the slow motion settings. A freezeTime of 0 is accepted, but the scale has a floor of
// 0.01, where time runs at a hundredth of its normal speed; 1 is the upper end and means no
// slowing at all.
TimeFreezeTuning ReadTimeFreeze(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "TimeFreeze", {"freezeTime", "frTimeScale", "isHandleUnlim"});
    TimeFreezeTuning t;
    t.freezeTime = NonNegative(reader, n, "freezeTime");
    // Slow motion shortens the physics step in proportion, so the scale must stay above 0.
    t.frTimeScale = reader.NumberIn(reader.Field(n, "frTimeScale"), 0.01f, 1.0f);
    t.isHandleUnlim = reader.Bool(n, "isHandleUnlim");
    return t;
}

// Reads how the camera follows play. The two follow factors must be above 0, or the camera would
// not move towards its target on that axis; the start and the lowest target height may be
// anywhere.
CameraSizeTuning ReadCameraSize(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(
        root, "CameraSize", {"lerpX", "startX", "minTargetY_m", "yFollowFactor", "tilt_deg_per_m_per_s"});
    CameraSizeTuning t;
    t.lerpX = reader.Positive(n, "lerpX");
    t.startX = reader.Number(n, "startX");
    t.minTargetY = reader.Number(n, "minTargetY_m");
    t.yFollowFactor = reader.Positive(n, "yFollowFactor");
    // Degrees of tilt for each metre per second. The sign picks the side the camera leans to and 0
    // switches the tilt off. At 0.1 a speed of 10 m/s would give 1 degree.
    t.angCoeff = reader.NumberIn(reader.Field(n, "tilt_deg_per_m_per_s"), -1.0f, 1.0f);
    return t;
}

// Reads when a stuck ball counts as stalled and how long the drop text shows. Only wedgeGap may be
// 0; a radius or time of 0 is refused.
RefereeTuning ReadReferee(const ContentReader& reader, const Node& root)
{
    const Node n =
        reader.ObjectField(root, "Referee", {"stillRadius", "stallSeconds", "wedgeGap", "dropTextSeconds"});
    RefereeTuning t;
    t.stillRadius = reader.Positive(n, "stillRadius");
    t.stallSeconds = reader.Positive(n, "stallSeconds");
    t.wedgeGap = NonNegative(reader, n, "wedgeGap");
    t.dropTextSeconds = reader.Positive(n, "dropTextSeconds");
    return t;
}

// Reads the fixed points of the pitch, all as plain positions. Only the two corners of the pickup
// area are checked against each other; the remaining points are taken as they are, so moving the
// pitch means moving them by hand.
MarkersTuning ReadMarkers(const ContentReader& reader, const Node& root)
{
    const Node n =
        reader.ObjectField(root, "Markers",
                           {"leftTiltEdgeTr", "rightTiltEdgeTr", "topBarTr", "midTr", "gkStateTr", "defPosTr",
                            "leftDownBonusTr", "rightUpBonusTr", "plStartTr", "enStartTr",
                            "plGatesPracticeTr", "enGatesPracticeTr", "plGatesTrigg", "enGatesTrigg"});
    MarkersTuning t;
    t.leftTiltEdgeTr = reader.Vector2(n, "leftTiltEdgeTr");
    t.rightTiltEdgeTr = reader.Vector2(n, "rightTiltEdgeTr");
    t.topBarTr = reader.Vector2(n, "topBarTr");
    t.midTr = reader.Vector2(n, "midTr");
    t.gkStateTr = reader.Vector2(n, "gkStateTr");
    t.defPosTr = reader.Vector2(n, "defPosTr");
    t.leftDownBonusTr = reader.Vector2(n, "leftDownBonusTr");
    t.rightUpBonusTr = reader.Vector2(n, "rightUpBonusTr");
    t.plStartTr = reader.Vector2(n, "plStartTr");
    t.enStartTr = reader.Vector2(n, "enStartTr");
    t.plGatesPracticeTr = reader.Vector2(n, "plGatesPracticeTr");
    t.enGatesPracticeTr = reader.Vector2(n, "enGatesPracticeTr");
    t.plGatesTrigg = reader.Vector2(n, "plGatesTrigg");
    t.enGatesTrigg = reader.Vector2(n, "enGatesTrigg");
    // The probe looks for a spot between the two corners.
    if (t.leftDownBonusTr.x >= t.rightUpBonusTr.x || t.leftDownBonusTr.y >= t.rightUpBonusTr.y)
    {
        // Both axes are strict, so the area always has some width and height. Corners (-5, -1) and
        // (5, 3) pass; (-5, 3) and (5, 3) have no height between them and fail. The failure is
        // reported at the upper right corner even when the other one is the wrong one.
        reader.Fail(ChildPath(n.path, "rightUpBonusTr"),
                    "must lie above and to the right of leftDownBonusTr");
    }
    return t;
}

// Reads the crowd and touch volumes, the per-frame factors that swell or fade them, and the
// volumes of the single sounds from a nested object. The factors are multipliers applied frame by
// frame, so their effect depends on the frame rate as well as on the value.
LevelAudioTuning ReadLevelAudio(const ContentReader& reader, const Node& root)
{
    const Node n = reader.ObjectField(root, "LevelAudio",
                                      {"maxTribVolume", "maxTribVolumeNoStands", "crowdStartVolume",
                                       "touchWindowBelowBar", "touchWindowAboveBar", "volumes",
                                       "touchFullSpeed_m_per_s", "touchVolume_per_m_per_s", "touchLoudVolume",
                                       "crowdSwell_per_frame", "goldenGoalFade_per_frame", "goldenGoalFloor",
                                       "resultFade_per_frame", "resultFloor"});
    LevelAudioTuning t;
    t.maxTribVolume = reader.NumberIn(reader.Field(n, "maxTribVolume"), 0.0f, 1.0f);
    t.maxTribVolumeNoStands = reader.NumberIn(reader.Field(n, "maxTribVolumeNoStands"), 0.0f, 1.0f);
    // The crowd only swells while below its ceiling, so it must start at or under both.
    t.crowdStartVolume = reader.Positive(n, "crowdStartVolume");
    // The lower of the two ceilings decides: with 0.8 and 0.5 the start may be 0.5 at most, and
    // exactly 0.5 passes. Because the start must be above 0, a ceiling of 0 fails here too,
    // although its own range allows it. A start of 0 would never grow, since multiplying 0 leaves
    // 0.
    if (t.crowdStartVolume > std::min(t.maxTribVolume, t.maxTribVolumeNoStands))
    {
        reader.Fail(ChildPath(n.path, "crowdStartVolume"),
                    "must not exceed maxTribVolume or maxTribVolumeNoStands, or the crowd cannot swell");
    }
    t.touchWindowBelowBar = reader.IntegerIn(reader.Field(n, "touchWindowBelowBar"), 1, 1000);
    t.touchWindowAboveBar = reader.IntegerIn(reader.Field(n, "touchWindowAboveBar"), 1, 1000);
    t.touchFullSpeed = NonNegative(reader, n, "touchFullSpeed_m_per_s");
    t.touchVolumePerSpeed = NonNegative(reader, n, "touchVolume_per_m_per_s");
    t.touchLoudVolume = NonNegative(reader, n, "touchLoudVolume");
    // Above 1 it swells, below 1 it fades; the wrong side would never reach where it stops.
    const Node swell = reader.Field(n, "crowdSwell_per_frame");
    t.crowdSwell = reader.Number(swell);
    // A factor of exactly 1 is refused as well, because it would leave the volume unchanged for
    // good. At 1.01 the crowd gains one percent per frame.
    if (t.crowdSwell <= 1.0f)
    {
        reader.Fail(swell, "must be above 1 (the crowd swells)");
    }
    // Fades are shares of the volume kept per frame and not the amount taken away: 0.98 keeps 98
    // percent, so a smaller number fades faster. Each fade has its own floor at which it stops.
    t.goldenGoalFade = ShareOf(reader, n, "goldenGoalFade_per_frame");
    t.goldenGoalFloor = NonNegative(reader, n, "goldenGoalFloor");
    t.resultFade = ShareOf(reader, n, "resultFade_per_frame");
    t.resultFloor = NonNegative(reader, n, "resultFloor");
    // The sound volumes sit one level deeper, under LevelAudio.volumes, so this node and not n is
    // the parent for the reads that follow.
    const Node v = reader.ObjectField(n, "volumes",
                                      {"goalSource", "refereeWhistleSource", "longWhistle", "ticTocSource",
                                       "kickSource", "bonus_1", "bonus_2", "molniya", "timeSlow_In",
                                       "timeSlow_Out", "moneyWinSource", "menuButtonsSource"});
    // Gives every single sound the same closed range, from silent at 0 to full at 1. It captures
    // the reader and the nested node by reference, which is fine as long as it is used only inside
    // this function.
    const auto volume = [&](std::string_view key)
    {
        return reader.NumberIn(reader.Field(v, key), 0.0f, 1.0f);
    };
    t.goalSource = volume("goalSource");
    t.refereeWhistleSource = volume("refereeWhistleSource");
    t.longWhistle = volume("longWhistle");
    t.ticTocSource = volume("ticTocSource");
    t.kickSource = volume("kickSource");
    t.bonus_1 = volume("bonus_1");
    t.bonus_2 = volume("bonus_2");
    t.molniya = volume("molniya");
    t.timeSlow_In = volume("timeSlow_In");
    t.timeSlow_Out = volume("timeSlow_Out");
    t.moneyWinSource = volume("moneyWinSource");
    t.menuButtonsSource = volume("menuButtonsSource");
    return t;
}

// Reads the texts of the practice match. They are stored as written, with no further check here;
// field names equal the keys, including the spelling of str_BycicleKick, so correcting it would
// have to be done in the file as well.
PracticeTuning ReadPractice(const ContentReader& reader, const Node& root)
{
    const Node n =
        reader.ObjectField(root, "Practice",
                           {"str_TouchTopHalf", "str_StartPractice", "str_FinishPractice", "str_MoveHimUsing",
                            "str_KickJump", "str_BycicleKick", "str_Slowdown", "str_MeetYourOpp",
                            "str_Score3Goals", "str_PlayerText", "str_EnemyText"});
    PracticeTuning t;
    t.str_TouchTopHalf = reader.Text(n, "str_TouchTopHalf");
    t.str_StartPractice = reader.Text(n, "str_StartPractice");
    t.str_FinishPractice = reader.Text(n, "str_FinishPractice");
    t.str_MoveHimUsing = reader.Text(n, "str_MoveHimUsing");
    t.str_KickJump = reader.Text(n, "str_KickJump");
    t.str_BycicleKick = reader.Text(n, "str_BycicleKick");
    t.str_Slowdown = reader.Text(n, "str_Slowdown");
    t.str_MeetYourOpp = reader.Text(n, "str_MeetYourOpp");
    t.str_Score3Goals = reader.Text(n, "str_Score3Goals");
    t.str_PlayerText = reader.Text(n, "str_PlayerText");
    t.str_EnemyText = reader.Text(n, "str_EnemyText");
    return t;
}

} // namespace

// Reads the whole tuning file into content.match. Each section is stored as soon as it is read, so
// if a call leaves by an exception the sections before it have already been replaced and those
// after it keep their former values.
void ReadMatch(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    // Names the twenty sections of the file, each of which is read once below. Their order in this
    // list has no effect on the order of reading, as each function looks up its section by name.
    const Node root =
        reader.Root({"Pitch",       "Bodies",     "PlayerMovement",  "GroundTrigger1", "MaxHeight",
                     "TimeManager", "BallScript", "BallTouchScript", "BallSlow",       "BarForce1",
                     "Enemy",       "JumpScript", "BonusObjManager", "BonusSearch",    "TimeFreeze",
                     "CameraSize",  "Referee",    "Markers",         "Practice",       "LevelAudio"});
    // A reference, so the assignments below write straight into the database and nothing has to be
    // copied back at the end.
    MatchTuning& t = content.match;
    t.pitch = ReadPitch(reader, root);
    t.bodies = ReadBodies(reader, root);
    t.playerMovement = ReadPlayerMovement(reader, root);
    t.groundTrigger1 = ReadGroundTrigger(reader, root);
    t.maxHeight = ReadMaxHeight(reader, root);
    t.timeManager = ReadTimeManager(reader, root);
    // Needs t.bodies filled by the call further up. If it ran earlier, the gravity check would
    // compare against whatever value the database held before.
    t.ballScript = ReadBallScript(reader, root, t.bodies);
    // This section has a single value, so it is read in place without a function of its own.
    t.ballTouchScript.minVelDiff =
        NonNegative(reader, reader.ObjectField(root, "BallTouchScript", {"minVelDiff"}), "minVelDiff");
    t.ballSlow = ReadBallSlow(reader, root);
    t.barForce1 = ReadBarForce(reader, root);
    // Needs t.playerMovement from above for the sign check on the torque, so it must stay after
    // that call.
    t.enemy = ReadEnemy(reader, root, t.playerMovement);
    t.jumpScript = ReadJumpScript(reader, root);
    t.bonusObjManager = ReadBonusObjManager(reader, root);
    t.bonusSearch = ReadBonusSearch(reader, root);
    t.timeFreeze = ReadTimeFreeze(reader, root);
    t.cameraSize = ReadCameraSize(reader, root);
    t.referee = ReadReferee(reader, root);
    t.markers = ReadMarkers(reader, root);
    t.practice = ReadPractice(reader, root);
    t.levelAudio = ReadLevelAudio(reader, root);
}

} // namespace game::content_detail

namespace game
{

// Gives callers a MatchTuning to refer to when none has been loaded. Nothing from a file is in it,
// only the defaults of the structs, and none of the checks in this file have been run on them.
const MatchTuning& NoMatchTuning()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and is the same each time. The language makes this first construction happen once even
    // with several threads. Being const and without an initialiser, it needs a MatchTuning whose
    // members have defaults.
    static const MatchTuning none;
    return none;
}

} // namespace game
