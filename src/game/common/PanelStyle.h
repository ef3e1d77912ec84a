#pragma once

namespace game::panel_style
{

// What every panel and screen of the game shares, the menu's and the level's alike: a title bar
// at the same place on each, bold outlined titles and button captions. Canvas units of the
// 1280 x 720 reference canvas.

/// Height of a panel's title bar: painted into the panel's picture, and the box of its title.
inline constexpr float k_titleBar = 64.0f;
inline constexpr float k_titleFont = 34.0f;
inline constexpr float k_buttonFont = 28.0f;
/// Outline of titles, numbers and button captions.
inline constexpr float k_outline = 3.0f;

} // namespace game::panel_style
