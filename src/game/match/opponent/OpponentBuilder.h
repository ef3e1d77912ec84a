#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

class Enemy;
class GroundTrigger1;
class JumpScript;
class MaxHeight;
class PlayerMovement;
class Scripts;

/// What BuildOpponent made; all owned by the scene.
struct EnemyObjects
{
    engine::GameObject* head = nullptr;
    engine::Rigidbody2D* body = nullptr;
    /// The head's circle, also its body collider for the ground detector and the ceiling zone.
    engine::CircleCollider2D* headCircle = nullptr;
    engine::Transform* generalLeg = nullptr;
    engine::GameObject* leg = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::HingeJoint2D* legJoint = nullptr;
    engine::GameObject* boot = nullptr;
    engine::BoxCollider2D* bootCollider = nullptr;
    engine::SpriteRenderer* bootSprite = nullptr;
    engine::SpriteRenderer* face = nullptr;
    Enemy* enemy = nullptr;
    /// The jump sensor of the first opponent; null for the second.
    JumpScript* jumpScript = nullptr;
};

/// Where opponent `num` starts (m): the first at the opponent start marker, the second 10 m left
/// of it.
engine::Vec2 OpponentStartPosition(const MatchTuning& tuning, int num);

/// Builds computer opponent `num` (0 first, 1 second) at `start`: a head of the human's build
/// facing right (its boot in front, to the right), its Enemy with the opponent tuning, and for the
/// first opponent the swinging jump sensor on its head. The first opponent starts as `Classic`
/// and takes its type from the match set-up at creation; the second is a `Goalkeeper`. With a
/// `hub`, its `enAlg` or `enAlg_1` (and `jScr`) are set. Pictures are left empty; Enemy gives the
/// face from the match set-up at creation, the level gives the boot.
EnemyObjects BuildOpponent(engine::Scene& scene, const MatchTuning& tuning, int num, engine::Vec2 start,
                           Scripts* hub = nullptr);
/// Enemy holds the tuning by reference: it must outlive the scene.
EnemyObjects BuildOpponent(engine::Scene& scene, const MatchTuning&& tuning, int num, engine::Vec2 start,
                           Scripts* hub = nullptr) = delete;

/// Lets the level's ground detector, ceiling zone and the human's controller (each optional) see
/// opponent `num`: its ground flag and ceiling flag, and for the first opponent the human's
/// close-heads check.
void ConnectOpponent(const EnemyObjects& opponent, int num, GroundTrigger1* ground, MaxHeight* ceiling,
                     PlayerMovement* player);

} // namespace game
