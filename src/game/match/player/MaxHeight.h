#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class BoxCollider2D;
class Collider2D;
} // namespace engine

namespace game
{

/// The ceiling zone: a head that rises into it above its lower edge is pushed back down by
/// `downForce` (N, negative pushes down) on every physics step while it still climbs faster than
/// `minVel` (m/s). The zone is a trigger box on the same object; the head colliders are set by the
/// scene's builder (null for an opponent the level does not have).
class MaxHeight final : public engine::Behaviour
{
public:
    MaxHeight() : MaxHeight(MaxHeightTuning{}) {}
    explicit MaxHeight(const MaxHeightTuning& tuning) : minVel(tuning.minVel), downForce(tuning.downForce) {}

    /// Finds the zone's box on its object when none was set.
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    float minVel = 0.0f;
    float downForce = 0.0f;
    engine::BoxCollider2D* zone = nullptr;
    engine::Collider2D* playerColl = nullptr;
    engine::Collider2D* enemyColl = nullptr;
    engine::Collider2D* enemy1Coll = nullptr;

    bool toDoPl = false;
    bool toDoEn = false;
    bool toDoEn1 = false;

private:
    /// The flag of the head whose collider is `collider`; null for any other collider.
    bool* FlagOf(const engine::Collider2D& collider);
    void Push(engine::Collider2D* head, bool flagged) const;
};

} // namespace game
