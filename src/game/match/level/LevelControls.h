#pragma once

#include <vector>

namespace engine
{
class Scene;
namespace ui
{
class Canvas;
class Image;
} // namespace ui
} // namespace engine

namespace game
{

class PlayerButtons;

/// The human's on-screen controls on their canvas.
struct ControlsObjects
{
    engine::ui::Canvas* canvas = nullptr;
    PlayerButtons* buttons = nullptr;
    /// The glyphs of the two action buttons, which follow the control layout (jump or kick).
    engine::ui::Image* leftActionIcon = nullptr;
    engine::ui::Image* rightActionIcon = nullptr;
    /// Every picture of the controls, whose opacity the player chooses.
    std::vector<engine::ui::Image*> images;
};

/// The controls canvas with the buttons of BuildPlayerButtons, given round faces and their glyphs.
/// The keyboard and game controller press them through the input's virtual buttons of the same
/// names ("Left", "Right", "Jump", "Kick", "OverHead").
ControlsObjects BuildControls(engine::Scene& scene);

} // namespace game
