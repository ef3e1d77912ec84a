#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace engine
{
class Rigidbody2D;
}

namespace game
{

class Scripts;

/// Detects touches of the ball from sudden changes of its velocity, for the touch sound: a frame
/// in which the sign of vx or vy flips and the velocity changed by more than `minVelDiff` sets
/// `isCollision`; a frame in which neither sign flips clears it. Counts only once the ball has
/// been below k_startY (after the kick-off throw) and while the match runs.
class BallTouchScript final : public engine::Behaviour
{
public:
    /// m; the ball must have fallen below this height once before touches count.
    static constexpr float k_startY = -8.0f;

    BallTouchScript() = default;
    /// `minVelDiff` in m/s.
    explicit BallTouchScript(float minVelDiff) : minVelDiff(minVelDiff) {}

    void Awake() override;
    void Update() override;

    engine::Rigidbody2D* _rb = nullptr; ///< the ball's body; empty: the one on this object
    Scripts* scr = nullptr;

    float minVelDiff = 0.0f;
    float Vx = 0.0f;
    float Vy = 0.0f;
    float Vx_0 = 0.0f; ///< the previous counted frame's velocity
    float Vy_0 = 0.0f;
    bool isVxPositive_0 = true; ///< its signs; 0 counts as positive
    bool isVyPositive_0 = true;
    float velMagnitude = 0.0f; ///< m/s, size of this frame's velocity change
    bool isCollision = false;
    bool isStart = false;
    std::int64_t frameCount = 0;
};

} // namespace game
