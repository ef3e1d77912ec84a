/*
 * Makes an opponent jump when this object's trigger touches the ball. The contact callbacks only
 * set `jump`; the next physics step passes it through the latch and, on a take-off, gives the
 * opponent's head its jump speed. The frame step swings the object to and fro for opponents other
 * than goalkeepers and times the pause after a restart, during which contacts are ignored. Until
 * the start delay has passed, these steps and callbacks do nothing.
 */
#include "game/match/opponent/JumpScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallScript.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/OpponentLinks.h"
#include "game/match/player/PlayerMovement.h"

#include <cmath>

namespace game
{

JumpScript::JumpScript(const JumpScriptTuning& tuning) : m_tuning(tuning) {}

Scripts* JumpScript::Hub()
{
    return scr;
}

void JumpScript::Awake()
{
    Hub();
    if (!ballColl1 && scr && scr->ballScr)
    {
        ballColl1 = scr->ballScr->_col ? scr->ballScr->_col
                                       : scr->ballScr->gameObject().GetComponent<engine::CircleCollider2D>();
    }
}

bool JumpScript::Working() const
{
    return time().TimeSinceLevelLoad() > m_tuning.startDelay;
}

bool JumpScript::OpponentGrounded() const
{
    const bool keeper = enAlg && enAlg->_enType == EOpponentType::Goalkeeper;
    return opponent_links::OpponentGrounded(scr, keeper ? 1 : 0);
}

void JumpScript::Update()
{
    Hub();
    if (!Working())
    {
        return;
    }
    if (enAlg && enAlg->_enType != EOpponentType::Goalkeeper)
    {
        // fmod keeps the sign, so -30 becomes 330 before it is compared; between the bounds the
        // last direction is kept.
        float z = std::fmod(transform().LocalRotation(), 360.0f);
        if (z < 0.0f)
        {
            z += 360.0f;
        }
        if (z < m_tuning.zMin)
        {
            sign = 1.0f;
        }
        else if (z > m_tuning.zMax)
        {
            sign = -1.0f;
        }
        transform().SetLocalRotation(z + sign * m_tuning.rotC * time().DeltaTime());
    }
    if (opponent_links::ReadMatchPhase(scr).restart)
    {
        isRestart = true;
    }
    if (isRestart)
    {
        timer += time().FixedDeltaTime();
        if (timer > m_tuning.cooldown)
        {
            isRestart = false;
            timer = 0.0f;
        }
    }
}

void JumpScript::FixedUpdate()
{
    Hub();
    if (!Working())
    {
        return;
    }
    isEnemyGrounded = OpponentGrounded();
    // Step comes first so that the latch counts and uses up the request even when the opponent is
    // missing or `isMolniya` blocks the take-off.
    if (latch.Step(jump, isEnemyGrounded) && enAlg && enAlg->_rb && !isMolniya)
    {
        enAlg->SetHeadVelocity({enAlg->_rb->Velocity().x, enAlg->jumpForce});
    }
}

void JumpScript::OnTriggerStay2D(engine::Collider2D& other)
{
    if (&other != ballColl1 || !Working() || isRestart)
    {
        return;
    }
    checkTime += 1;
    if (!opponent_links::GroundDetectorActive(scr))
    {
        return;
    }
    if (!OpponentGrounded())
    {
        checkTime = 0;
        jump = false;
        return;
    }
    // After a jump with the ball left of the head, repeats are rationed: at a setting of 5, the
    // fifth contact asks for a jump and the count starts over. This lasts until the ball leaves
    // the trigger.
    if (secondJump)
    {
        if (checkTime >= m_tuning.secondJumpContacts)
        {
            jump = true;
            checkTime = 0;
        }
        return;
    }
    jump = true;
    if (enAlg && enAlg->_rb && other.transform().Position().x < enAlg->_rb->Position().x)
    {
        secondJump = true;
        checkTime = 0;
    }
}

void JumpScript::OnTriggerExit2D(engine::Collider2D& other)
{
    if (&other != ballColl1 || !Working() || isRestart)
    {
        return;
    }
    secondJump = false;
    checkTime = 0;
    jump = false;
}

} // namespace game
