#include "game/match/ball/BarForce1.h"

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallScript.h"

namespace game
{

engine::Vec2 BarForce1::Direction(forceVectorEnum type)
{
    switch (type)
    {
    case forceVectorEnum::right:
        return {1.0f, 0.0f};
    case forceVectorEnum::left:
        return {-1.0f, 0.0f};
    case forceVectorEnum::up:
        return {0.0f, 1.0f};
    case forceVectorEnum::down:
        return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

void BarForce1::Awake()
{
    forceVect = Direction(forceVectType);
    if (!ballCol && scr && scr->ballScr)
    {
        ballCol = scr->ballScr->_col;
    }
}

void BarForce1::OnTriggerEnter2D(engine::Collider2D& other)
{
    Push(other);
}

void BarForce1::OnTriggerStay2D(engine::Collider2D& other)
{
    Push(other);
}

void BarForce1::Push(engine::Collider2D& other)
{
    // Whatever outline the ball wears (the circle, or the rugby ball's polygon): a rugby ball
    // resting on the bar must roll off too. One of its outlines is on at a time.
    // (A disabled outline has no body, so the ball is known by the object its outlines are on.)
    if (!ballCol || &other.gameObject() != &ballCol->gameObject())
    {
        return;
    }
    if (engine::Rigidbody2D* body = other.AttachedRigidbody())
    {
        body->AddForce(forceVect * forceVal);
    }
}

} // namespace game
