#pragma once

namespace engine
{
class Scene;
namespace ui
{
class Canvas;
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
};

/// The controls canvas with the buttons of BuildPlayerButtons; the level controller places them in
/// its control groups and gives them their pictures. The keyboard and game controller press them
/// through the input's virtual buttons of the same names ("Left", "Right", "Jump", "Kick",
/// "OverHead").
ControlsObjects BuildControls(engine::Scene& scene);

} // namespace game
