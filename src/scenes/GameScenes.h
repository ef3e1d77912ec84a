#pragma once

namespace engine
{
class Application;
}

namespace framework
{
class SceneContexts;
}

namespace scenes
{

/// Build indices and names of the game's scenes.
inline constexpr int k_preloadIndex = 0;
inline constexpr int k_menuIndex = 1;
inline constexpr int k_levelIndex = 2;
inline constexpr const char* k_preloadName = "_preload";
inline constexpr const char* k_menuName = "Menu";
inline constexpr const char* k_levelName = "Level";

/// Registers "_preload", "Menu" and "Level" (and the sandbox) with the application's scene manager.
/// "Menu" and "Level" need the game's content as the World's ContentDatabase service when built.
void RegisterGameScenes(engine::Application& app);

/// Gives the game's scenes their installers: "_preload" binds its start-up behaviour, "Level" its
/// in-level ad hooks. The composition calls it when it makes the scene contexts.
void RegisterSceneInstallers(framework::SceneContexts& contexts);

enum class StartScene
{
    Preload, ///< the game: start-up, then the menu
    Level,   ///< the game's start-up, then a match: the menu opens and hands over to "Level" at once
    Sandbox, ///< the engine sandbox, for tuning by eye
};

/// Opens the first scene; the preload scene hands the routine runner it holds to the framework.
void StartGame(engine::Application& app, StartScene start = StartScene::Preload);

} // namespace scenes
