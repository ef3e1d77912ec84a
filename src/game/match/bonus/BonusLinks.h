#pragma once

#include "engine/core/Math.h"

namespace engine
{
class Transform;
}

namespace game
{

/// What the bonus manager and its pickups change on, and read of, the match's other behaviours:
/// the human's head, the first opponent (and the second, for speeds), the opponents' jump sensor,
/// the ball and its trail, the clock and the level audio. The level builder hands one to the
/// manager's Setup; tests hand a fake. Main thread only.
class BonusLinks
{
public:
    virtual ~BonusLinks() = default;

    // The human's head (`player` true) or the first opponent's.
    virtual engine::Transform& Head(bool player) = 0;
    /// Sets the head's scale (its picture, colliders and leg follow); a head that grows into another
    /// body (the ground under it) is lifted by its growth first.
    virtual void SetHeadScale(bool player, engine::Vec2 scale) = 0;
    /// Whether the head would overlap no other solid body at `scale`.
    virtual bool HeadFreeAt(bool player, engine::Vec2 scale) const = 0;
    /// `maxSpeed` (m/s) of the human's head or of the first opponent.
    virtual float MaxSpeed(bool player) const = 0;
    /// Sets `maxSpeed` of the human's head, or of the opponent `num` (0 or 1; a missing second
    /// opponent is skipped).
    virtual void SetPlayerMaxSpeed(float speed) = 0;
    virtual void SetEnemyMaxSpeed(int num, float speed) = 0;
    /// `kickOvHTorq_0` (N·m) of the human's head or of the first opponent.
    virtual void SetOverHeadTorque(bool player, float torque) = 0;
    /// The first opponent's kick reach `whenKick_State_1` (m).
    virtual void SetEnemyKickReach(float reach) = 0;
    /// The opponents' jump sensor's `isMolniya`.
    virtual void SetEnemyStruck(bool struck) = 0;

    // The ball.
    virtual engine::Transform& Ball() = 0;
    /// Sets the ball's scale; a ball that grows into another body is lifted clear of it first.
    virtual void SetBallScale(engine::Vec2 scale) = 0;
    /// `SetBonusBall(kind)`: 0 normal, 1 clown, 2 beach, 3 rugby.
    virtual void SetBallKind(int kind) = 0;
    /// The trail's start width (m).
    virtual void SetTrailStartWidth(float width) = 0;
    virtual bool BallFreeAt(engine::Vec2 scale) const = 0;

    // The clock.
    /// `matchPeriods`: periods left, the current one included (1: the last period).
    virtual int MatchPeriods() const = 0;
    /// `time0`: s left on the clock of the current period.
    virtual float ClockTime() const = 0;

    // The progress store at the level's creation: `isRandGame`, `upgrShield`, `game`.
    virtual bool RandomGame() const = 0;
    virtual int ShieldLevel() const = 0;
    virtual int GameIndex() const = 0;

    // The level audio's `bonus_1`, `bonus_2` and `molniya`.
    virtual void PlayBonusTaken() = 0;
    virtual void PlayBonusBlocked() = 0;
    virtual void PlayLightning() = 0;
};

} // namespace game
