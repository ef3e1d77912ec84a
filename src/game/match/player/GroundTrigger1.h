#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"
#include "game/content/MatchTuning.h"

#include <cstdint>

namespace engine
{
class Collider2D;
}

namespace game
{

class Scripts;

/// The level's ground detector: every frame it tells whether each head and the ball touch the
/// ground, and gives the ball its drag on the ground or in the air. A head is grounded when a ray
/// from its body collider's position straight down, half that collider's height plus
/// k_rayMargin long, meets a collider on the ground layer; the ball when its lowest point is below
/// `bY_Grounded`. The references are set by the scene's builder, `scr` among them.
class GroundTrigger1 final : public engine::Behaviour
{
public:
    /// m the ground rays reach below a head's collider, and the ball's grounded height above the
    /// ground collider's top.
    static constexpr float k_rayMargin = 0.2f;
    /// The pitch's ground layer, whose mask (4096) the rays use.
    static constexpr int k_defaultGroundLayer = 12;

    GroundTrigger1() : GroundTrigger1(GroundTrigger1Tuning{}) {}
    /// `groundLayer`: the physics layer (0 to 31) of the ground colliders.
    explicit GroundTrigger1(const GroundTrigger1Tuning& tuning, int groundLayer = k_defaultGroundLayer);

    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_groundDetector;
    int ExecutionOrder() const override { return k_executionOrder; }

    /// Works out `bY_Grounded` from `col_BallGr`.
    void Awake() override;
    /// The ground flags and the ball's drag.
    void Update() override;

    /// 1/s. In the air (the ball kind overwrites it) and on the ground.
    float ballDrag = 0.0f;
    float ballDragGrounded = 0.0f;

    bool isPlayerGrounded = false;
    bool isEnemyGrounded = false;
    bool isEnemy1Grounded = false;
    bool isBallGrounded = false;

    /// The human's body collider.
    engine::Collider2D* playerCollider1 = nullptr;
    /// The first and second opponent's body colliders; null when that opponent is not in the level.
    engine::Collider2D* enemyColl = nullptr;
    engine::Collider2D* enemy1Coll = nullptr;
    /// The ground collider whose top is the ball's grounded height.
    engine::Collider2D* col_BallGr = nullptr;
    Scripts* scr = nullptr;

    /// m: the ball is grounded while its lowest point is below this.
    float bY_Grounded = 0.0f;

private:
    bool HeadGrounded(const engine::Collider2D* collider) const;

    std::uint32_t m_groundMask = 0;
};

} // namespace game
