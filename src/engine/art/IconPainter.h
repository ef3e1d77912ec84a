#pragma once

#include "engine/core/Image.h"

namespace engine::art
{

enum class IconKind
{
    Pause,
    Play,
    ArrowLeft,
    ArrowRight,
    Jump,         ///< up arrow
    Kick,         ///< boot
    OverheadKick, ///< boot swinging over the head
    SoundOn,
    SoundOff,
    Coin,
    Star,
    Lock,
    Shield,    ///< the blue shield bubble, translucent
    Lightning, ///< jagged yellow-white bolt
    Trophy,
    SlowMotion, ///< hourglass
    Close,
    Restart,
    Home,
};

inline constexpr int k_iconKindCount = 19;

/// Paints an icon centred in a `sizePx` x `sizePx` picture (1 to 4096 px) on a transparent
/// ground: light glyphs for controls, coloured ones for items, all outlined. Throws
/// std::invalid_argument for a bad size or kind.
Image PaintIcon(IconKind kind, int sizePx);

} // namespace engine::art
