#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// The level's fireworks: effect 0 on every goal, effect 1 on a career victory. An effect plays
/// as one burst of its whole particle budget (`maxParticles`).
class FireworkScript final : public engine::Behaviour
{
public:
    static constexpr int k_goalEffect = 0;
    static constexpr int k_victoryEffect = 1;

    /// Effect 0, on every goal.
    void SetActiveGoalFirework();
    /// Effect 1, on a career victory.
    void SetActiveVictoryFirework();
    /// Shows effect `index` and fires its burst; a missing effect is logged and passed over.
    void PlayEffect(int index);

    std::vector<engine::ParticleSystem*> partSyst_Fireworks;
};

} // namespace game
