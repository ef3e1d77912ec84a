#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

#include <string>

namespace engine
{
class BoxCollider2D;
class CircleCollider2D;
class EdgeCollider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

/// The physical head every side plays with: a body that does not turn, its circle and two
/// frictionless slide colliders, the face picture, and the leg assembly with the leg on a hinge
/// (motor on, limits on but not yet set) and the boot at the leg's end. All owned by the scene.
struct HeadRig
{
    engine::GameObject* head = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* circle = nullptr;
    /// The arc over the top and the small circle at the bottom; off during an over-head kick.
    engine::EdgeCollider2D* edgeSlide = nullptr;
    engine::CircleCollider2D* circSlide = nullptr;
    engine::SpriteRenderer* face = nullptr;
    /// The leg assembly the over-head kick moves; the leg hangs from it.
    engine::Transform* generalLeg = nullptr;
    engine::GameObject* leg = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::HingeJoint2D* legJoint = nullptr;
    engine::GameObject* boot = nullptr;
    engine::BoxCollider2D* bootCollider = nullptr;
    engine::SpriteRenderer* bootSprite = nullptr;
};

/// How one head is named, placed and faced.
struct HeadRigLayout
{
    /// Names of the head, leg and boot objects.
    std::string headName;
    std::string legName;
    std::string bootName;
    /// m, world position of the head's centre.
    engine::Vec2 position;
    /// -1: the boot at the left of the head (the human, who attacks to the left); +1: at the right.
    float facing = -1.0f;
};

/// Builds a head rig from the bodies tuning. The head's object is left inactive so that the caller
/// can add its controller with every reference set and then wake it. The boot's toe reaches just
/// beyond the head's front and its sole stays just above the ground; the leg's hinge sits at the
/// leg rest position (0, 0.3) of the head. Pictures are left empty (solid quads).
HeadRig BuildHeadRig(engine::Scene& scene, const BodiesTuning& bodies, const HeadRigLayout& layout);

} // namespace game
