#pragma once

#include "engine/core/Math.h"
#include "engine/physics/HingeJoint2D.h"

namespace engine
{
class Collider2D;
class Random;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

/// The head rig's moving parts as a controller holds them: the body, the leg's joint and body, the
/// two slide colliders, the leg assembly and the face. Null parts are passed over.
struct HeadParts
{
    engine::Rigidbody2D* body = nullptr;
    engine::HingeJoint2D* legJoint = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::Collider2D* edgeSlide = nullptr;
    engine::Collider2D* circSlide = nullptr;
    engine::Transform* generalLeg = nullptr;
    engine::SpriteRenderer* face = nullptr;
};

/// How a head's leg motor swings, as its controller tunes it: the kick and the return, the limits
/// of each, and which way is forward. The human's kick speed varies by a draw every step; the
/// opponent faces the other way, so its leg is mirrored.
struct LegMotor
{
    float kickSpeed = 0.0f;   ///< degrees per second
    float torque = 0.0f;      ///< N·m, the motor's maximum
    float returnShare = 0.0f; ///< the leg returns at this share of kickSpeed
    /// The kick runs at kickSpeed times (speedMin + speedSpread × a draw from 0 to 1); with
    /// speedSpread 0 nothing is drawn.
    float speedMin = 1.0f;
    float speedSpread = 0.0f;
    /// Forward is a falling joint angle: the head faces right.
    bool mirrored = false;
    engine::JointAngleLimits2D kickLimits;
    engine::JointAngleLimits2D restLimits;
};

/// The mechanics every head shares, whoever steers it: the human's controller and the computer
/// opponent decide when (their intents), these do it to the rig's parts.
namespace head_mechanics
{

/// The leg's joint with its motor and limits on; returns the leg's body.
engine::Rigidbody2D* EngageLeg(engine::HingeJoint2D& leg);
/// One physics step of the leg's motor: kicking (forward, within the kick limits) or returning to
/// rest. With `setLimits` false the joint keeps its limits (a pose holds them).
void DriveLeg(const HeadParts& head, const LegMotor& motor, bool kicking, engine::Random& random,
              bool setLimits = true);
/// The over-head kick's leg limits: `hold` while the leg is held over the head, then `stroke`.
void OverHeadLegLimits(const HeadParts& head, bool holding, engine::JointAngleLimits2D hold,
                       engine::JointAngleLimits2D stroke);
/// Freezes or frees the body's rotation, leaving its other constraints.
void HoldRotation(engine::Rigidbody2D& body, bool hold);
/// Sets the head's velocity; the leg is carried along, keeping its own swing.
void SetHeadVelocity(const HeadParts& head, engine::Vec2 velocity);
/// Turns the face round (looking the other way) or back; the body is never mirrored, since the
/// physics cannot turn a mirrored leg.
void Mirror(const HeadParts& head, bool mirrored);
/// The over-head kick's pose: slide colliders off, the leg assembly at `legAt` turned `legRotation`
/// degrees, the rotation free, the face mirrored.
void OverHeadPose(const HeadParts& head, engine::Vec2 legAt, float legRotation);
/// Back from the over-head kick: slide colliders on, the leg assembly home, the body upright with
/// its rotation held and still, the face back.
void RunningPose(const HeadParts& head);

} // namespace head_mechanics

} // namespace game
