#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class Collider2D;
}

namespace game
{

class Scripts;

/// A trigger zone (on top of a crossbar) that pushes the ball in a fixed direction: every physics
/// step the ball's circle collider is inside, the force `forceVal` × the direction is added.
class BarForce1 final : public engine::Behaviour
{
public:
    using forceVectorEnum = ForceVectorEnum;

    BarForce1() = default;
    /// `forceVal` in N.
    BarForce1(float forceVal, forceVectorEnum forceVectType)
        : forceVal(forceVal), forceVectType(forceVectType)
    {
    }

    /// Unit direction of `type`: right (1, 0), left (-1, 0), up (0, 1), down (0, -1); (0, 0) for
    /// any other value.
    static engine::Vec2 Direction(forceVectorEnum type);

    /// Derives `forceVect` and fills an empty ball collider from the hub's ball.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    float forceVal = 0.0f;
    forceVectorEnum forceVectType = forceVectorEnum::right;
    engine::Vec2 forceVect;
    /// The ball's circle collider; the push acts on its body through whichever outline (circle or
    /// rugby polygon) enters the zone.
    engine::Collider2D* ballCol = nullptr;
    Scripts* scr = nullptr;

private:
    void Push(engine::Collider2D& other);
};

} // namespace game
