#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class Collider2D;
}

namespace game
{

class Scripts;

/// A trigger zone (the inside of a goal) that brakes the ball while the restart after a goal runs:
/// the ball's drag is `drag` while it stays inside and 0 once it leaves. Outside restarts it does
/// nothing; the ground detector sets the drag then.
class BallSlow final : public engine::Behaviour
{
public:
    BallSlow() = default;
    /// `drag` in 1/s.
    explicit BallSlow(float drag) : drag(drag) {}

    /// Fills an empty ball collider from the hub's ball.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    float drag = 0.0f;
    engine::Collider2D* ballCol = nullptr;
    Scripts* scr = nullptr;

private:
    void SetBallDrag(engine::Collider2D& other, float value);
};

} // namespace game
