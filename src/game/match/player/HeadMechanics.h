#pragma once

#include "engine/core/Math.h"

namespace engine
{
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

/// The head rig's moving parts as a controller holds them: the body, the leg's body, the two slide
/// colliders, the leg assembly and the face. Null parts are passed over.
struct HeadParts
{
    engine::Rigidbody2D* body = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::Collider2D* edgeSlide = nullptr;
    engine::Collider2D* circSlide = nullptr;
    engine::Transform* generalLeg = nullptr;
    engine::SpriteRenderer* face = nullptr;
};

/// The mechanics every head shares, whoever steers it: the human's controller and the computer
/// opponent decide when (their intents), these do it to the rig's parts.
namespace head_mechanics
{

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
