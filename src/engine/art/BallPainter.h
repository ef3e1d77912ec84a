#pragma once

#include "engine/core/Image.h"

namespace engine::art
{

/// The four balls, numbered as the ball kinds are: normal 0, clown 1, beach 2, rugby 3.
enum class BallKind
{
    Normal,
    Clown,
    Beach,
    Rugby,
};

/// Radius of the painted ball as a fraction of the picture's edge (the beach ball looks a little
/// larger; the rugby ball's long half-axis).
float BallRadiusFraction(BallKind kind);

/// Paints a ball centred in a `sizePx` x `sizePx` picture (1 to 4096 px). Throws
/// std::invalid_argument for a bad size or kind.
Image PaintBall(BallKind kind, int sizePx);

} // namespace engine::art
