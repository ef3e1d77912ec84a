#pragma once

#include <memory>
#include <string>

namespace engine
{
class AnimatorController;
}

namespace game::menu_animations
{

// The menu's animations, on unscaled time; each is built once and shared. They move the screens'
// "anchoredPosition" (registered by RegisterProperties).

/// Seconds a screen takes to slide in or out.
inline constexpr float k_slideTime = 0.3f;
/// How far a screen slides, canvas units (past any canvas width).
inline constexpr float k_slideDistance = 2000.0f;
/// Child path of a league's card under the career menu, for its animation.
std::string LeagueCardPath(int league);

/// Registers "anchoredPosition" for UI rects when no one has yet.
void RegisterProperties();

/// The main menu: slides in from the left whenever it is shown; trigger "1" slides it out.
std::shared_ptr<const engine::AnimatorController> MainMenu();
enum class SubMenuKind
{
    Career,
    Players,
    Upgrades,
};
/// A sub-menu. The career and heads screens rest off-screen until trigger "0" slides them in; the
/// upgrades screen slides in whenever shown. Once in, it raises "DisableMainMenu"; trigger "1"
/// slides it out, raising "EnableMainMenu" at once and its own hiding hook at the end. The career
/// screen's triggers "l0" to "l5" pop that league's card and raise "LoadTournament".
std::shared_ptr<const engine::AnimatorController> SubMenu(SubMenuKind kind);
/// The awards panel: its "Frame" pops in whenever shown; trigger "0" shrinks it and raises
/// "CloseAllAwardsPanel_0".
std::shared_ptr<const engine::AnimatorController> AwardsPanel();

} // namespace game::menu_animations
