#pragma once

namespace engine
{
class Application;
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

/// Registers "_preload", "Menu" and "Level" with the application's scene manager.
void RegisterGameScenes(engine::Application& app);

enum class StartScene
{
    Preload, ///< the game: start-up, then the menu
    Sandbox, ///< the engine sandbox, for tuning by eye
};

/// Opens the first scene; the preload scene hands the routine runner it holds to the framework.
void StartGame(engine::Application& app, StartScene start = StartScene::Preload);

} // namespace scenes
