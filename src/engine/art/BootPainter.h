#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

namespace engine::art
{

/// Paints a boot into a `sizePx` x `sizePx` picture (1 to 4096 px): the upper in `main` (a
/// country's first colour), a stripe in `stripe` (its second), white studs. The toe points left,
/// like a left-facing head; draw it flipped for a head facing right. Throws std::invalid_argument
/// for a bad size.
Image PaintBoot(Color main, Color stripe, int sizePx);

} // namespace engine::art
