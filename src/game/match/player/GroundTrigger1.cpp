/*
 * Refreshes the ground flags each frame with two different tests: a downward ray for heads, a
 * height comparison for the ball. The heads come first, so their flags stay current even when
 * there is no ball.
 */
#include "game/match/player/GroundTrigger1.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/player/PlayerLinks.h"
#include "game/match/player/PlayerMovement.h"

namespace game
{

GroundTrigger1::GroundTrigger1(const GroundTrigger1Tuning& tuning, int groundLayer)
    : ballDrag(tuning.ballDrag), ballDragGrounded(tuning.ballDragGrounded),
      m_groundMask(engine::LayerBit(groundLayer))
{
}

void GroundTrigger1::Awake()
{
    if (col_BallGr)
    {
        // Worked out once, so ground moved later is not followed. A collider centred at y = -3
        // with half-height 0.5 gives -3 + 0.5 + 0.2 = -2.3.
        bY_Grounded = col_BallGr->Bounds().Extents().y + col_BallGr->transform().Position().y + k_rayMargin;
    }
}

bool GroundTrigger1::HeadGrounded(const engine::Collider2D* collider) const
{
    const engine::PhysicsWorld* physics = world().Service<engine::PhysicsWorld>();
    // An absent opponent or a disabled collider simply counts as not grounded.
    if (!collider || !physics || !collider->IsActiveAndEnabled())
    {
        return false;
    }
    const float reach = collider->Bounds().Extents().y + k_rayMargin;
    return physics->Raycast(collider->transform().Position(), {0.0f, -1.0f}, reach, m_groundMask).has_value();
}

void GroundTrigger1::Update()
{
    isPlayerGrounded = HeadGrounded(playerCollider1);
    isEnemyGrounded = HeadGrounded(enemyColl);
    isEnemy1Grounded = HeadGrounded(enemy1Coll);

    engine::Rigidbody2D* ball = player_links::BallBody(scr);
    const engine::CircleCollider2D* circle = player_links::BallCircle(scr);
    // Leaves `isBallGrounded` and the drag at their last values.
    if (!ball || !circle)
    {
        return;
    }
    const float lowest = ball->Position().y - circle->Radius() * circle->transform().LossyScale().x;
    isBallGrounded = lowest < bY_Grounded;
    // During a restart the flag is still updated but the drag is left alone. A missing hub or
    // controller counts as no restart.
    const bool restarting = scr && scr->pMov && scr->pMov->restart;
    if (!restarting)
    {
        ball->SetDrag(isBallGrounded ? ballDragGrounded : ballDrag);
    }
}

} // namespace game
