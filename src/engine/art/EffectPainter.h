#pragma once

#include "engine/core/Image.h"

#include <cstdint>

namespace engine::art
{

/// Particle pictures, painted light so that the particle system can tint them.
enum class ParticleKind
{
    SoftDot,    ///< round, fading to the edge: fireworks, dust, glow
    Spark,      ///< four-pointed flare: the shot flash at the boot
    RainStreak, ///< a falling streak, vertical
    SnowFlake,  ///< a soft flake with six arms
    Splash,     ///< droplets thrown up from the grass
};

inline constexpr int k_particleKindCount = 5;

/// Paints a particle centred in a `sizePx` x `sizePx` picture (1 to 4096 px). Throws
/// std::invalid_argument for a bad size or kind.
Image PaintParticle(ParticleKind kind, int sizePx);

/// Paints the soft drop shadow laid under heads and the ball on the grass: a dark ellipse
/// filling `widthPx` x `heightPx` (each 1 to 4096 px) that fades to its edge.
Image PaintDropShadow(int widthPx, int heightPx);

/// Paints a jagged lightning strike from the top edge to the bottom edge of a `widthPx` x
/// `heightPx` picture (each 1 to 4096 px), with a branch or two; `seed` picks its path.
Image PaintLightningStrike(int widthPx, int heightPx, std::uint32_t seed);

} // namespace engine::art
