/*
 * Carries out on the rig what a controller has decided, keeping no state of its own between calls.
 * In normal play DriveLeg runs the leg each physics step. For an over-head kick, OverHeadPose sets
 * the rig up, OverHeadLegLimits governs the joint's range, and RunningPose restores the running
 * stance.
 */
#include "game/match/player/HeadMechanics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <cstdint>

namespace game::head_mechanics
{

namespace
{
void SetSlides(const HeadParts& head, bool on)
{
    if (head.edgeSlide)
    {
        head.edgeSlide->SetEnabled(on);
    }
    if (head.circSlide)
    {
        head.circSlide->SetEnabled(on);
    }
}
} // namespace

engine::Rigidbody2D* EngageLeg(engine::HingeJoint2D& leg)
{
    leg.SetUseMotor(true);
    leg.SetUseLimits(true);
    return leg.gameObject().GetComponent<engine::Rigidbody2D>();
}

// Returning at `returnShare` 0.5 of a `kickSpeed` of 1000 gives 500. A kick with `speedMin` 0.8,
// `speedSpread` 0.4 and a draw of 0.25 runs at 1000 × 0.9 = 900.
void DriveLeg(const HeadParts& head, const LegMotor& motor, bool kicking, engine::Random& random,
              bool setLimits)
{
    if (!head.legJoint)
    {
        return;
    }
    if (setLimits)
    {
        head.legJoint->SetLimits(kicking ? motor.kickLimits : motor.restLimits);
    }
    float speed = motor.returnShare * motor.kickSpeed;
    if (kicking)
    {
        speed = motor.speedSpread != 0.0f
                    ? motor.kickSpeed * (motor.speedMin + motor.speedSpread * random.Value())
                    : motor.kickSpeed * motor.speedMin;
    }
    // Kicking swings forward, returning swings back; the mirrored leg's forward is negative.
    const bool positive = kicking != motor.mirrored;
    // A mirrored leg kicks at -900 and returns at +500; an unmirrored one has the signs reversed.
    head.legJoint->SetMotor({positive ? speed : -speed, motor.torque});
}

// Pair this with DriveLeg's `setLimits` false, or the next motor step overwrites these limits.
void OverHeadLegLimits(const HeadParts& head, bool holding, engine::JointAngleLimits2D hold,
                       engine::JointAngleLimits2D stroke)
{
    if (head.legJoint)
    {
        head.legJoint->SetLimits(holding ? hold : stroke);
    }
}

void HoldRotation(engine::Rigidbody2D& body, bool hold)
{
    using engine::RigidbodyConstraints2D;
    const RigidbodyConstraints2D held = body.Constraints();
    // Already in the wanted state, so the constraints are not written again.
    if (hold == engine::HasFlag(held, RigidbodyConstraints2D::FreezeRotation))
    {
        return;
    }
    const auto bits = static_cast<std::uint8_t>(held);
    const auto rotation = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    body.SetConstraints(static_cast<RigidbodyConstraints2D>(hold ? (bits | rotation) : (bits & ~rotation)));
}

void SetHeadVelocity(const HeadParts& head, engine::Vec2 velocity)
{
    if (!head.body)
    {
        return;
    }
    if (head.legBody)
    {
        // Must run before the body's velocity changes, since the difference needs the old value.
        // If the body goes from 2 to 5, a leg moving at 3 goes to 6 and keeps its lead of 1.
        head.legBody->SetVelocity(head.legBody->Velocity() + (velocity - head.body->Velocity()));
    }
    head.body->SetVelocity(velocity);
}

void Mirror(const HeadParts& head, bool mirrored)
{
    if (head.face)
    {
        engine::Transform& face = head.face->transform();
        const engine::Vec2 scale = face.LocalScale();
        // Setting the sign from the absolute value makes repeated calls harmless; merely negating
        // the scale would flip the face back on the second call.
        face.SetLocalScale({mirrored ? -std::fabs(scale.x) : std::fabs(scale.x), scale.y});
    }
}

void OverHeadPose(const HeadParts& head, engine::Vec2 legAt, float legRotation)
{
    SetSlides(head, false);
    if (head.generalLeg)
    {
        head.generalLeg->SetLocalPosition(legAt);
        head.generalLeg->SetLocalRotation(legRotation);
    }
    if (head.body)
    {
        HoldRotation(*head.body, false);
    }
    Mirror(head, true);
}

// Does not touch the joint's limits; those return with the next DriveLeg call that sets them.
void RunningPose(const HeadParts& head)
{
    SetSlides(head, true);
    if (head.generalLeg)
    {
        head.generalLeg->SetLocalPosition({});
        head.generalLeg->SetLocalRotation(0.0f);
    }
    if (head.body)
    {
        HoldRotation(*head.body, true);
        // Only when turned: setting the pose moves the body by hand, which costs a contact search.
        if (head.body->Rotation() != 0.0f)
        {
            head.body->SetRotation(0.0f);
        }
        // Clears the spin left over from the time the rotation was free.
        head.body->SetAngularVelocity(0.0f);
    }
    Mirror(head, false);
}

} // namespace game::head_mechanics
