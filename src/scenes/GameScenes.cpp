#include "scenes/GameScenes.h"

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "scenes/SandboxScene.h"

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
    framework::CoroutinesRunner::CreateHost(scene.world());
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
    scenes.Register(k_sandboxIndex, k_sandboxName, BuildSandbox);
}

void StartGame(engine::Application& app, StartScene start)
{
    if (start == StartScene::Sandbox)
    {
        app.world().scenes().LoadScene(k_sandboxName);
        app.world().ApplyPendingLoad();
        return;
    }
    app.LoadFirstScene();
    // The runner lives in the preload scene; routines can run from the preload's first frame on.
    framework::Cor::Reset(app.world());
}

} // namespace scenes
