/*
 * Compares the ball's velocity with that of the previous counted frame and raises isCollision on a
 * sharp reversal. Frames before the start or outside the match are skipped and leave the stored
 * velocity untouched.
 */
#include "game/match/ball/BallTouchScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallLinks.h"

#include <cmath>

namespace game
{

void BallTouchScript::Awake()
{
    if (!_rb)
    {
        _rb = gameObject().GetComponent<engine::Rigidbody2D>();
    }
    if (!_rb)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "BallTouchScript on \"" + gameObject().Name() +
                                            "\" has no ball body: put it on the ball or set _rb");
    }
}

void BallTouchScript::Update()
{
    if (!_rb)
    {
        return;
    }
    if (transform().Position().y < k_startY)
    {
        // Latched: rising above the height again does not stop the counting.
        isStart = true;
    }
    if (!isStart || !ball_links::ReadMatchPhase(scr).startGame)
    {
        return;
    }
    ++frameCount;
    const engine::Vec2 v = _rb->Velocity();
    Vx = v.x;
    Vy = v.y;
    const bool vxPositive = Vx >= 0.0f;
    const bool vyPositive = Vy >= 0.0f;
    // The first counted frame has no earlier velocity to compare with.
    if (frameCount >= 2)
    {
        velMagnitude = std::hypot(Vx - Vx_0, Vy - Vy_0);
        if (vxPositive == isVxPositive_0 && vyPositive == isVyPositive_0)
        {
            isCollision = false;
        }
        else if (velMagnitude > minVelDiff)
        {
            // With vx going from 5 to -3 and vy steady, the change is 8. A flip of minVelDiff or
            // less leaves the flag as it was.
            isCollision = true;
        }
    }
    Vx_0 = Vx;
    Vy_0 = Vy;
    isVxPositive_0 = vxPositive;
    isVyPositive_0 = vyPositive;
}

} // namespace game
