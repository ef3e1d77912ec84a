#pragma once

namespace engine
{
class Scene;
}

namespace game
{
struct ContentDatabase;
}

namespace scenes
{

/// Builds the "Menu" scene from content: the progress store, the hub, the match-setup carrier
/// (made once), the main menu with its top panel and current head, the career, heads and upgrades
/// screens, the language chooser, the awards panel with its three pages, the menu music and clicks,
/// and every menu behaviour wired to the others through its Setup. A link the scene lacks stops
/// the build with a message naming it.
void BuildMenuScene(engine::Scene& scene, const game::ContentDatabase& content);

} // namespace scenes
