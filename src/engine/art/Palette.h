#pragma once

#include "engine/core/Color.h"

#include <array>

namespace engine::art
{

/// The outline of every painted object (never pure black).
inline constexpr Color k_outlineColour = Color::Hex(0x1b1b24);
/// Highlights and glints (never pure white).
inline constexpr Color k_highlightColour = Color::Hex(0xfdfcf7);
/// "White" fills: eye whites, studs, posts, chalk.
inline constexpr Color k_offWhite = Color::Hex(0xf2efe6);

/// Skin tones from light to dark; HeadLook::skinTone indexes it.
inline constexpr std::array<Color, 8> k_skinTones{
    Color::Hex(0xfbe0c8), Color::Hex(0xf3c9a6), Color::Hex(0xe8b48c), Color::Hex(0xd99c6e),
    Color::Hex(0xc2855a), Color::Hex(0xa36b45), Color::Hex(0x7f5234), Color::Hex(0x5e3c28)};

/// Hair colours: near-black, dark brown, chestnut, blond, ginger, ash blond; HeadLook::hairColour.
inline constexpr std::array<Color, 6> k_hairColours{Color::Hex(0x2f2729), Color::Hex(0x583828),
                                                    Color::Hex(0x8e5a34), Color::Hex(0xe7c064),
                                                    Color::Hex(0xd06a2a), Color::Hex(0xcdb893)};

/// The grey hair of coaches.
inline constexpr Color k_coachHair = Color::Hex(0xc4c4cb);

/// Iris colours: brown, blue, green, hazel, grey; HeadLook::eyeColour.
inline constexpr std::array<Color, 5> k_eyeColours{Color::Hex(0x6e4426), Color::Hex(0x3e82c8),
                                                   Color::Hex(0x4f9d4b), Color::Hex(0x9c7a36),
                                                   Color::Hex(0x76879a)};

} // namespace engine::art
