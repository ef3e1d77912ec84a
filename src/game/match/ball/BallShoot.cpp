/*
 * Trigger callbacks arm isBall while the ball's collider is in the zone, and Update fires the
 * sound and flash once the head is kicking. Firing disarms it, so the ball must enter again for
 * another flash.
 */
#include "game/match/ball/BallShoot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallLinks.h"
#include "game/match/ball/BallScript.h"

namespace game
{

void BallShoot::Awake()
{
    BallScript* ball = scr ? scr->ballScr : nullptr;
    if (!ballCol && ball)
    {
        ballCol = ball->_col;
    }
    if (!ballTr && ball)
    {
        ballTr = &ball->transform();
    }
    if (shotTr)
    {
        // Starts from the flash's own place, since Update writes shotPos back even before the
        // first shot.
        shotPos = shotTr->Position();
    }
}

void BallShoot::Update()
{
    if (isBall && ball_links::HeadKicking(scr, isPlayer))
    {
        ball_links::PlayKickSound(scr);
        if (shotAnim)
        {
            shotAnim->SetTrigger(k_flashTrigger);
        }
        if (ballTr)
        {
            shotPos = ballTr->Position();
        }
        isBall = false;
    }
    if (shotTr)
    {
        // Rewritten per frame to pin the flash where the shot happened.
        shotTr->SetPosition(shotPos);
    }
}

void BallShoot::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (&other == ballCol)
    {
        isBall = true;
    }
}

void BallShoot::OnTriggerExit2D(engine::Collider2D& other)
{
    if (&other == ballCol)
    {
        isBall = false;
    }
}

} // namespace game
