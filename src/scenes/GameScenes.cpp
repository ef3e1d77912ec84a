#include "scenes/GameScenes.h"

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "scenes/SandboxScene.h"
#include "startup/ApplicationInitializer.h"
#include "startup/EngineServicesLauncher.h"

namespace scenes
{

namespace
{
void BuildPreload(engine::Scene& scene)
{
    framework::CoroutinesRunner::CreateHost(scene.world());
    scene.CreateGameObject("ApplicationInitializer").AddComponent<framework::ApplicationInitializer>();
    scene.CreateGameObject("EngineServicesLauncher").AddComponent<framework::EngineServicesLauncher>();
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
