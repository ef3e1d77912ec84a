#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
class Transform;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

class GroundTrigger1;
class MaxHeight;
class PlayerButtons;
class PlayerMovement;

/// What BuildPlayer made; all owned by the scene.
struct PlayerObjects
{
    engine::GameObject* head = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* headCircle = nullptr;
    PlayerMovement* movement = nullptr;
    /// The leg assembly the over-head kick moves; the leg hangs from it.
    engine::Transform* generalLeg = nullptr;
    engine::GameObject* leg = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::HingeJoint2D* legJoint = nullptr;
    /// The boot at the leg's end: its collider and picture.
    engine::GameObject* boot = nullptr;
    engine::BoxCollider2D* bootCollider = nullptr;
    engine::SpriteRenderer* bootSprite = nullptr;
    engine::SpriteRenderer* face = nullptr;
    /// Goal markers of the human's and the opponents' goal (goal line x, crossbar y).
    engine::Transform* playerGoalMarker = nullptr;
    engine::Transform* enemyGoalMarker = nullptr;
};

/// Builds the human's head at the start marker: a body of the tuned mass and gravity that does not
/// turn, its circle and two frictionless slide colliders (an arc over the top, a small circle at
/// the bottom), the face picture, the leg assembly with the leg on a hinge at the rest position
/// (motor and limits on) and the boot at its end reaching just beyond the head's front and just
/// above the ground, and PlayerMovement with its references. The human faces left, where it attacks.
/// Also makes the two goal markers from the markers tuning. Pictures are left empty (solid quads);
/// the level and the match set-up give them.
PlayerObjects BuildPlayer(engine::Scene& scene, const MatchTuning& tuning);
/// The controller holds the tuning by reference: it must outlive the scene.
PlayerObjects BuildPlayer(engine::Scene& scene, const MatchTuning&& tuning) = delete;

/// The ground detector, watching `player` and the ball's ground `ballGround` (the ground collider
/// whose top is the ball's grounded height).
GroundTrigger1& BuildGroundTrigger(engine::Scene& scene, const MatchTuning& tuning,
                                   engine::Collider2D& player, engine::Collider2D& ballGround);

/// The ceiling zone as a trigger box from the tuning, watching `player`.
MaxHeight& BuildMaxHeight(engine::Scene& scene, const MatchTuning& tuning, engine::Collider2D& player);

/// The on-screen controls of the human under `parent` (a canvas or a child of one): "Left" and
/// "Right" at the bottom left, the two action buttons and "OverHead" at the bottom right, and
/// PlayerButtons binding them to the human's controller. The buttons carry solid images; the
/// level gives them their pictures and layout.
PlayerButtons& BuildPlayerButtons(engine::Scene& scene, engine::GameObject& parent);

} // namespace game
