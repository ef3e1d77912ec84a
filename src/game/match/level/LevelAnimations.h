#pragma once

#include <memory>
#include <string>

namespace engine
{
class AnimatorController;
}

namespace game::level_animations
{

// The animations of the level's interface; the trigger and hook names are the ones the match
// behaviours use. Scales are of the animated node. All but the stars' are built once and shared.

/// The goal banner: swells in, holds, shrinks away, then raises "DisableAnimator".
std::shared_ptr<const engine::AnimatorController> GoalBanner();
/// The money pop-up: hidden until the trigger "0"; then it pops up, raising "Set_Money" (show the
/// amount) at once and "Plus_Money" (show the bank) once it has been seen, and goes back to hidden.
std::shared_ptr<const engine::AnimatorController> MoneyPopup();
/// Star `index` of the goal panel: hidden until the trigger "call<index>", then a spinning pop,
/// a little later for each further star. A new controller per call.
std::shared_ptr<const engine::AnimatorController> Star(int index);
/// The referee: hidden until "right" or "left", then shown pointing that way for a while.
std::shared_ptr<const engine::AnimatorController> Referee();
/// The victory text: grows in and raises "Call_Animation", which picks state "0" (career defeat:
/// the text stays) or "1" (career victory, random game: the text stays a while, then
/// "LoadNextGame").
std::shared_ptr<const engine::AnimatorController> VictoryText();
/// A panel over the game (between periods): pops in when shown; "back" shrinks it. Unscaled.
std::shared_ptr<const engine::AnimatorController> PopInPanel();
/// The congratulations container: its child "Panel" hidden until "call", then shown. Unscaled.
std::shared_ptr<const engine::AnimatorController> CongratulationsPanel();

/// Child names the controllers above animate.
inline constexpr const char* k_refereeFigure = "Figure";
inline constexpr const char* k_refereePointsRight = "PointsRight";
inline constexpr const char* k_refereePointsLeft = "PointsLeft";
inline constexpr const char* k_congratulationsPanel = "Panel";

} // namespace game::level_animations
