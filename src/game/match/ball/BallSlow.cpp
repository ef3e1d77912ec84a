/*
 * Trigger callbacks all go through SetBallDrag, which acts on the ball's collider alone and during
 * a restart.
 */
#include "game/match/ball/BallSlow.h"

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallLinks.h"
#include "game/match/ball/BallScript.h"

namespace game
{

void BallSlow::Awake()
{
    if (!ballCol && scr && scr->ballScr)
    {
        ballCol = scr->ballScr->_col;
    }
}

void BallSlow::OnTriggerEnter2D(engine::Collider2D& other)
{
    SetBallDrag(other, drag);
}

void BallSlow::OnTriggerStay2D(engine::Collider2D& other)
{
    // Repeated while inside, because a restart may begin after the ball has entered.
    SetBallDrag(other, drag);
}

void BallSlow::OnTriggerExit2D(engine::Collider2D& other)
{
    // Leaving after the restart has ended writes nothing here.
    SetBallDrag(other, 0.0f);
}

void BallSlow::SetBallDrag(engine::Collider2D& other, float value)
{
    if (&other != ballCol || !ball_links::ReadMatchPhase(scr).restart)
    {
        return;
    }
    if (engine::Rigidbody2D* body = other.AttachedRigidbody())
    {
        body->SetDrag(value);
    }
}

} // namespace game
