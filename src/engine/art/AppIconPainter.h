#pragma once

#include "engine/core/Image.h"

namespace engine::art
{

/// The game's own icon (window, desktop menu, package): a head and a ball on a rounded green
/// badge with a chalk line, square, on a transparent ground. Painted the same at every size from
/// 8 to 4096 px; small sizes keep the outline at least one pixel wide. Throws
/// std::invalid_argument for a size outside that range.
Image PaintAppIcon(int sizePx);

} // namespace engine::art
