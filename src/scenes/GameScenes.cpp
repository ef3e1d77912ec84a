/*
 * Ties the scene builders to the application's scene manager and decides which scene opens first.
 * RegisterGameScenes hands over a builder per index and name; the menu and sandbox builders sit
 * elsewhere, the preload one is here. StartGame opens scenes through that same manager, so
 * registration has to come before it. A match asked for at start-up still goes through preload and
 * menu, with a one-time callback making the last hop.
 */
#include "scenes/GameScenes.h"

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/ads/LevelInstaller.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/ProgressDefaults.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"
#include "startup/ApplicationInitializer.h"
#include "startup/EngineServicesLauncher.h"
#include "startup/SceneInstallers.h"

#include <memory>
#include <stdexcept>
#include <string>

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

const game::ContentDatabase& Content(const engine::Scene& scene)
{
    const auto* content = scene.world().Service<game::ContentDatabase>();
    if (!content)
    {
        // Failing here names the scene that lacks the service, instead of a null dereference deep
        // inside the menu's construction.
        throw std::runtime_error("scene \"" + scene.Name() +
                                 "\" needs the game's content: load the ContentDatabase at start-up and "
                                 "register it with World::SetService");
    }
    return *content;
}

void BuildMenu(engine::Scene& scene)
{
    BuildMenuScene(scene, Content(scene));
}

void BuildLevel(engine::Scene& scene)
{
    game::BuildLevel(scene);
}

/// Opens "Level" once the start-up has opened the menu, for a match started from the command line.
void LevelAfterMenu(engine::World& world)
{
    // The id exists only once the subscribe call returns, yet the callback needs it, so both share
    // one heap int that outlives this function.
    auto subscription = std::make_shared<int>(0);
    *subscription = world.scenes().SubscribeActiveSceneChanged(
        [&world, subscription](engine::Scene*, engine::Scene& opened)
        {
            if (opened.BuildIndex() != k_menuIndex)
            {
                return;
            }
            // Unsubscribing before the load makes the jump happen once; otherwise leaving the
            // match for the menu would throw the player straight back into "Level".
            world.scenes().UnsubscribeActiveSceneChanged(*subscription);
            world.scenes().LoadScene(k_levelName);
        });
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

void RegisterSceneInstallers(framework::SceneContexts& contexts)
{
    contexts.Register(k_preloadName, std::make_unique<framework::PreloadInstaller>());
    contexts.Register(k_levelName, std::make_unique<game::LevelInstaller>());
}

void StartGame(engine::Application& app, StartScene start)
{
    if (start == StartScene::Sandbox)
    {
        app.world().scenes().LoadScene(k_sandboxName);
        // The return below skips Cor::Reset, which relies on the runner held by the preload scene.
        app.world().ApplyPendingLoad();
        return;
    }
    if (start == StartScene::Level)
    {
        // Subscribed before the first scene loads, so the menu's opening cannot be missed.
        LevelAfterMenu(app.world());
    }
    app.LoadFirstScene();
    // The runner lives in the preload scene; routines can run from the preload's first frame on.
    framework::Cor::Reset(app.world());
}

} // namespace scenes
