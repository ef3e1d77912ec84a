#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine
{
class Animator;
class Collider2D;
class Transform;
} // namespace engine

namespace game
{

class Scripts;

/// A trigger zone at a head's boot: when that head kicks while the ball is inside, the kick sound
/// plays (if sound is on), the shot flash gets its trigger and stands where the ball was. One flash
/// per entry of the ball, however long the kick is held.
class BallShoot final : public engine::Behaviour
{
public:
    /// The flash animator's trigger.
    static constexpr const char* k_flashTrigger = "call";

    BallShoot() = default;
    explicit BallShoot(bool isPlayer) : isPlayer(isPlayer) {}

    /// Fills an empty ball collider and transform from the hub's ball.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// True: the zone at the player's boot (kicks while `kick1` is held); false: at the first
    /// opponent's (kicks while its `isKick`).
    bool isPlayer = false;
    engine::Animator* shotAnim = nullptr;
    engine::Transform* shotTr = nullptr;
    engine::Collider2D* ballCol = nullptr;
    engine::Transform* ballTr = nullptr;
    Scripts* scr = nullptr;

    bool isBall = false;
    engine::Vec2 shotPos;
};

} // namespace game
