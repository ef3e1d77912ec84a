#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"

#include <array>

namespace engine::ui
{
class Image;
}

namespace game
{

class Buffer;

/// Dresses the heads beside the scoreboard from the match set-up at creation, once the match is set
/// up: the human's and the first opponent's, and the second opponent's only in a match with two.
/// The heads on the pitch, their boots and the start panel are dressed by their own behaviours and
/// the level controller. The builder sets the references; a missing one is passed over.
class LevelPresentation final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_presentation;

    int ExecutionOrder() const override { return k_executionOrder; }
    void Awake() override;

    /// The match-setup carrier the faces are read from.
    const Buffer* carrier = nullptr;
    engine::ui::Image* playerIcon = nullptr;
    std::array<engine::ui::Image*, 2> enemyIcons{};
};

} // namespace game
