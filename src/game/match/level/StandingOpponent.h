#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
} // namespace engine

namespace game
{

/// What BuildStandingOpponent made; all owned by the scene.
struct OpponentObjects
{
    engine::GameObject* head = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* headCircle = nullptr;
    engine::GameObject* leg = nullptr;
    engine::GameObject* boot = nullptr;
    engine::BoxCollider2D* bootCollider = nullptr;
    engine::SpriteRenderer* bootSprite = nullptr;
    engine::SpriteRenderer* face = nullptr;
};

/// A computer opponent's head that only stands where it is put: a body of the tuned mass and
/// gravity that does not turn, its circle, the face picture, and the leg with the boot held at rest
/// in front of the head (opponents face right, where they attack). Heads and balls push it as they
/// push any head. `num` is 0 for the first opponent and 1 for the second; pictures are given later
/// from the match set-up.
OpponentObjects BuildStandingOpponent(engine::Scene& scene, const MatchTuning& tuning, int num,
                                      engine::Vec2 start);

} // namespace game
