#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine
{
class Collider2D;
}

namespace game
{

class Anim_Shield;
class BonusObjManager;

/// A pickup on the pitch: when the ball's circle collider enters its trigger, it runs its kind's
/// effect through the bonus manager, or, for the kinds that favour one side, lets the other side's
/// shield block it with a probability set at creation. Every reference of Setup is required.
class BonusObject final : public engine::Behaviour
{
public:
    struct Setup
    {
        int kind = 0; ///< a BonusType::bonusType
        BonusObjManager* manager = nullptr;
        /// The only collider that takes pickups: the ball's circle (off while it is a rugby ball).
        const engine::Collider2D* ballCircle = nullptr;
        Anim_Shield* playerShield = nullptr;
        Anim_Shield* enemyShield = nullptr;
    };

    /// Throws std::invalid_argument naming the first missing reference or a kind out of range.
    explicit BonusObject(Setup setup);

    /// Shield probabilities: 0.5 each in a random game, else 5 % per shield level for the human
    /// and 10 % per game index for the opponents.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// What taking the pickup does for a uniform draw `r` in [0, 1]; also what the trigger runs.
    void Take(float r);

    int _bonusType = 0;
    float pl_Porog = 0.0f;
    float en_Porog = 0.0f;

private:
    Setup m_setup;
};

/// A pickup's pulse while it waits on the pitch: its picture swells and shrinks about its own
/// scale. Enabled by the bonus manager when the pickup is placed, disabled when it is taken.
class BonusPulse final : public engine::Behaviour
{
public:
    /// Pulses per second and the swell (share of the size).
    static constexpr float k_rate = 1.6f;
    static constexpr float k_swell = 0.12f;

    /// `picture`: the transform that pulses (the pickup's picture); required.
    explicit BonusPulse(engine::Transform* picture);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Transform* m_picture = nullptr;
    engine::Vec2 m_scale{1.0f, 1.0f};
    float m_phase = 0.0f;
};

} // namespace game
