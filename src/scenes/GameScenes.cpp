#include "scenes/GameScenes.h"

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace scenes
{

namespace
{
/// Opens the menu once the preload scene's services have had their first frame.
class PreloadSceneLoader final : public engine::Behaviour
{
public:
    void Start() override { world().scenes().LoadScene(k_menuName); }
};

void BuildPreload(engine::Scene& scene)
{
    auto& loader = scene.CreateGameObject("PreloadSceneLoader");
    loader.AddComponent<PreloadSceneLoader>();
}

void BuildMenu(engine::Scene& scene)
{
    scene.CreateGameObject("Menu");
}

void BuildLevel(engine::Scene& scene)
{
    scene.CreateGameObject("Level");
}
} // namespace

void RegisterGameScenes(engine::Application& app)
{
    auto& scenes = app.world().scenes();
    scenes.Register(k_preloadIndex, k_preloadName, BuildPreload);
    scenes.Register(k_menuIndex, k_menuName, BuildMenu);
    scenes.Register(k_levelIndex, k_levelName, BuildLevel);
}

} // namespace scenes
