#pragma once

#include <memory>

namespace engine
{
class AnimatorController;
}

namespace game::level_control_animations
{

// The animations of the level controller's panels. They run on unscaled time (the panels animate
// while the game stands at time scale 0); each is built once and shared.

/// Child names the controllers animate: a panel's dark backdrop and its framed panel.
inline constexpr const char* k_backdrop = "Backdrop";
inline constexpr const char* k_panel = "Panel";
/// The start panel's slots (under its "Panel") and its intro banner.
inline constexpr const char* k_playerHead = "PlayerHead";
inline constexpr const char* k_playerLeg = "PlayerLeg";
inline constexpr const char* k_enemyHead1 = "EnemyHead1";
inline constexpr const char* k_enemyLeg1 = "EnemyLeg1";
inline constexpr const char* k_enemyHead2 = "EnemyHead2";
inline constexpr const char* k_enemyLeg2 = "EnemyLeg2";
inline constexpr const char* k_introPanel = "IntroPanel";
/// The tilt switch's two faces.
inline constexpr const char* k_switchOn = "On";
inline constexpr const char* k_switchOff = "Off";

/// Seconds of the start panel's intro, from its trigger to "StopIntro".
inline constexpr float k_introLength = 1.6f;

/// A panel over the game: "hidden" (backdrop off, panel shrunk to nothing) and "shown" (backdrop
/// on, the panel pops in). Trigger "call" shows it, "back" hides it. `startShown`: the panel pops
/// in whenever its object is shown, with no trigger.
std::shared_ptr<const engine::AnimatorController> OverlayPanel(bool startShown);
/// The result menu: shown (popping in) while its flag "call" is on, which it is by default.
std::shared_ptr<const engine::AnimatorController> ResultMenu();
/// The start panel: "idle" until "0" (one opponent) or "1" (two), which pop the sides' heads and
/// boots in with the intro banner, raise "EnableSound" at once and "StopIntro" at k_introLength.
/// "0" keeps the second opponent's slots hidden.
std::shared_ptr<const engine::AnimatorController> StartPanel();
/// The tilt switch: triggers "11" and "10" set it on or off as it is created, "01" and "00" flip
/// it with a little bump. Its default state touches nothing, so it keeps its face while hidden.
std::shared_ptr<const engine::AnimatorController> TiltSwitch();

} // namespace game::level_control_animations
