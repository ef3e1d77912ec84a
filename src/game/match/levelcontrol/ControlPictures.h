#pragma once

#include "engine/art/IconPainter.h"
#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <memory>

namespace engine::art
{
class ArtCache;
}

namespace game
{

/// Edge in pixels of the touch controls' pictures.
inline constexpr int k_controlPicturePx = 160;

/// A touch control's picture: a round button face in `face` (raised, or sunk when `pressed`) with
/// the icon `icon` on it. Null without a cache. Each call paints a new picture from the cache's parts.
std::shared_ptr<const engine::Image> ControlPicture(engine::art::ArtCache* cache, engine::art::IconKind icon,
                                                    engine::Color face, bool pressed);

/// Draws `top` over `base` with its top-left corner at (`x`, `y`); both premultiplied, so this is
/// the usual "over" of premultiplied pixels. Parts outside `base` are left out.
void DrawOver(engine::Image& base, const engine::Image& top, int x, int y);

} // namespace game
