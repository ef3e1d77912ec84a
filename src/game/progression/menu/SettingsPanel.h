#pragma once

#include <functional>

namespace engine
{
class GameObject;
class Scene;
} // namespace engine

namespace game
{

class LanguageScript;
class SettingsScreen;
struct ContentDatabase;

/// Builds the settings panel, hidden, over everything else on `canvas`: a backdrop that keeps the
/// focus in it, the page of volumes and switches with its CONTROLS row, and the controls page. The
/// captions come from the menu's content in the stored language (through `language`). It acts on
/// the scene's Application (its settings and bindings), keeping them on disk only when windowed.
/// `click` plays the buttons' click (may be empty). Throws std::invalid_argument naming what is
/// missing (the Application, a caption).
SettingsScreen& BuildSettingsPanel(engine::Scene& scene, engine::GameObject& canvas,
                                   const ContentDatabase& content, LanguageScript& language,
                                   std::function<void()> click);

} // namespace game
