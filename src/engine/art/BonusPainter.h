#pragma once

#include "engine/core/Image.h"

namespace engine::art
{

/// The pickups of the match, numbered as the bonus kinds are (0 to 15).
enum class BonusPickup
{
    BallBig,
    BallSmall,
    PlayerBig,
    PlayerSmall,
    EnemyBig,
    EnemySmall,
    PlayerGatesBig,
    PlayerGatesSmall,
    EnemyGatesBig,
    EnemyGatesSmall,
    PlayerSpeedDown,
    EnemySpeedDown,
    WatchVideo,
    BallClown,
    BallBeach,
    BallRugby,
};

inline constexpr int k_bonusPickupCount = 16;

/// Paints a pickup centred in a `sizePx` x `sizePx` picture (1 to 4096 px): a round token whose
/// rim says whom it concerns (blue the human, red the opponents, gold both) and whose glyph says
/// what it does (ball, head or goal with a plus or minus badge, a bolt, a screen, a ball kind).
/// Throws std::invalid_argument for a bad size or kind.
Image PaintBonusPickup(BonusPickup kind, int sizePx);

/// Paints the shield bubble shown round a head that blocked a pickup: a translucent blue sphere
/// with a bright rim and glints, filling a `sizePx` x `sizePx` picture (1 to 4096 px).
Image PaintShieldBubble(int sizePx);

/// Paints the lightning bolt's sprite sheet: `columns` x `rows` frames (each 1 to 64) of
/// `frameWidthPx` x `frameHeightPx` (the whole sheet at most 4096 px a side), frame i at column
/// i % columns, row i / columns from the top. Each frame is a band of electric light running
/// along the frame's width (the bolt's length), bright at its core, with its own crackle.
/// Throws std::invalid_argument for bad sizes.
Image PaintBoltSheet(int columns, int rows, int frameWidthPx, int frameHeightPx);

} // namespace engine::art
