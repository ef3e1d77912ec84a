#pragma once

#include "engine/core/Image.h"

namespace engine::art
{

/// The balls: the four the bonuses switch between, numbered as the ball kinds are (normal 0,
/// clown 1, beach 2, rugby 3), then the two looks a player can buy for the normal ball: golden
/// (gold leather with darker gold patches) and night (deep blue with glowing cyan patches).
enum class BallKind
{
    Normal,
    Clown,
    Beach,
    Rugby,
    Golden,
    Night,
};
inline constexpr int k_ballKindCount = 6;

/// Radius of the painted ball as a fraction of the picture's edge (the beach ball looks a little
/// larger; the rugby ball's long half-axis).
float BallRadiusFraction(BallKind kind);

/// Paints a ball centred in a `sizePx` x `sizePx` picture (1 to 4096 px). Throws
/// std::invalid_argument for a bad size or kind.
Image PaintBall(BallKind kind, int sizePx);

} // namespace engine::art
