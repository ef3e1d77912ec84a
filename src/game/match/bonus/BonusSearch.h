#pragma once

#include "engine/core/Behaviour.h"

#include <array>
#include <memory>
#include <vector>

namespace engine
{
class CircleCollider2D;
class Collider2D;
} // namespace engine

namespace game
{

class BonusLinks;
class BonusObjManager;

/// The probe that looks for a free spot for the next pickup: at sampling frames of the clock it
/// casts rays of its circle's radius in eight directions on each keep-off layer; a hit sends the
/// bonus manager's probe elsewhere, else the spot counts as found. Every reference is required.
class BonusSearch final : public engine::Behaviour
{
public:
    struct Setup
    {
        /// Sampling period in tenths of a second of the clock, 1 or more.
        int kratnost = 1;
        BonusObjManager* manager = nullptr;
        std::shared_ptr<BonusLinks> links;
        /// The probe's own circle, on its object.
        engine::CircleCollider2D* circle = nullptr;
        /// y (m) of the spawn rectangle's top (`rightUpBonusTr`).
        float topY = 0.0f;
        /// Keep-off colliders that may hold the probe's centre (the rays do not see a collider
        /// they start in).
        std::vector<const engine::Collider2D*> zones;
    };

    explicit BonusSearch(Setup setup);

    void Update() override;

    /// Whether the probe touches a collider on a keep-off layer now: the 32 ray hits, then the zones.
    bool Touching();

    int kratnost = 1;
    bool toggle = false;
    bool toggle0 = false;
    /// Hits of the last test, four layers times eight directions.
    std::array<bool, 32> hits{};

private:
    Setup m_setup;
};

} // namespace game
