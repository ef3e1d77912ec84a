#pragma once

#include "engine/core/Behaviour.h"

#include <array>
#include <vector>

namespace engine
{
class GameObject;
class SpriteRenderer;
namespace ui
{
class Image;
}
} // namespace engine

namespace game
{

/// Dresses the level from the match set-up and the stored settings at creation, once the progress
/// store has loaded and the match is set up, before the heads wake: the opponents' faces and boots
/// and the heads beside the scoreboard, the second opponent only in a match with two, the stadium
/// backdrop, and the controls as the player set them (the action glyphs of the layout, the
/// over-head button once it is bought, the opacity). The human's head and boot are put on by the
/// human's controller. The builder sets the references; a missing one is passed over.
class LevelPresentation final : public engine::Behaviour
{
public:
    static constexpr int k_executionOrder = -300;
    /// Opacity of the controls when the player never chose one.
    static constexpr float k_defaultControlsOpacity = 0.5f;

    int ExecutionOrder() const override { return k_executionOrder; }
    void Awake() override;

    struct Opponent
    {
        engine::GameObject* head = nullptr;
        engine::SpriteRenderer* face = nullptr;
        engine::SpriteRenderer* boot = nullptr;
        engine::ui::Image* icon = nullptr;
    };
    std::array<Opponent, 2> opponents;
    engine::ui::Image* playerIcon = nullptr;
    engine::SpriteRenderer* backdrop = nullptr;
    engine::ui::Image* leftActionIcon = nullptr;
    engine::ui::Image* rightActionIcon = nullptr;
    engine::GameObject* overHeadButton = nullptr;
    std::vector<engine::ui::Image*> controlImages;

private:
    void DressOpponents();
    void DressControls();
    void DressStadium();
};

} // namespace game
