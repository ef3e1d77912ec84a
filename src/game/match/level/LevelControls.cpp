#include "game/match/level/LevelControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/match/player/PlayerBuilder.h"

namespace game
{

namespace
{
// Above the HUD, under the panels.
constexpr int k_controlsSortOrder = 10;
} // namespace

ControlsObjects BuildControls(engine::Scene& scene)
{
    ControlsObjects controls;
    engine::GameObject& object = scene.CreateGameObject("ControlsCanvas");
    controls.canvas = &object.AddComponent<engine::ui::Canvas>();
    controls.canvas->SetSortOrder(k_controlsSortOrder);
    // The touch controls have keys of their own; the focus keeps to the panels.
    controls.canvas->SetNavigable(false);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    controls.buttons = &BuildPlayerButtons(scene, object);
    return controls;
}

} // namespace game
