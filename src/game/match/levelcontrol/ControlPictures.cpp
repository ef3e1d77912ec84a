/*
 * Composes a touch control's picture from two cached parts, a button face and an icon, by blending
 * the icon onto a copy of the face. The blend works on whole 32-bit pixels with premultiplied
 * colour, alpha in the top byte.
 */
#include "game/match/levelcontrol/ControlPictures.h"

#include "engine/art/ArtCache.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
// The icon covers this share of the face; the face's lip is the share of its height the painter
// gives it (the face sinks by it when pressed).
constexpr float k_iconShare = 0.6f;
constexpr float k_lipShare = 0.09f;

// Treats the four channels alike, alpha included, as premultiplied colour allows. Adding 127
// before the division rounds to nearest. For a top channel of 128 at alpha 128 over a base of 255,
// keep is 127 and the result 128 + 127 = 255. The cap at 255 stops a channel from spilling into
// its neighbour.
std::uint32_t Over(std::uint32_t top, std::uint32_t base)
{
    const std::uint32_t alpha = top >> 24;
    const std::uint32_t keep = 255u - alpha;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const std::uint32_t t = (top >> shift) & 0xffu;
        const std::uint32_t b = (base >> shift) & 0xffu;
        const std::uint32_t channel = std::min(255u, t + (b * keep + 127u) / 255u);
        result |= channel << shift;
    }
    return result;
}
} // namespace

void DrawOver(engine::Image& base, const engine::Image& top, int x, int y)
{
    for (int row = 0; row < top.height; ++row)
    {
        // Clipping is done per row and per pixel, so `x` and `y` may be negative.
        const int by = y + row;
        if (by < 0 || by >= base.height)
        {
            continue;
        }
        for (int column = 0; column < top.width; ++column)
        {
            const int bx = x + column;
            if (bx < 0 || bx >= base.width)
            {
                continue;
            }
            base.At(bx, by) = Over(top.At(column, row), base.At(bx, by));
        }
    }
}

std::shared_ptr<const engine::Image> ControlPicture(engine::art::ArtCache* cache, engine::art::IconKind icon,
                                                    engine::Color face, bool pressed)
{
    if (!cache)
    {
        return nullptr;
    }
    engine::art::ButtonLook look;
    look.face = face;
    // A radius of half the edge, 80 of 160 pixels, rounds the square into a circle.
    look.cornerRadiusPx = 0.5f * static_cast<float>(k_controlPicturePx);
    auto button =
        cache->Get(engine::art::ButtonRequest{look, k_controlPicturePx, k_controlPicturePx, pressed});
    const int iconPx = static_cast<int>(std::lround(k_iconShare * static_cast<float>(k_controlPicturePx)));
    auto glyph = cache->Get(engine::art::IconRequest{icon, iconPx});
    // The cached button is shared and const, so the icon is drawn on a copy.
    engine::Image picture = *button;
    const int lip = static_cast<int>(std::lround(k_lipShare * static_cast<float>(k_controlPicturePx)));
    // The lip is 14 pixels (14.4 rounded), so the face's centre lies at 73 when raised and 87 when
    // pressed. The icon thus moves down together with the face.
    const int faceCentreY = (k_controlPicturePx - lip) / 2 + (pressed ? lip : 0);
    DrawOver(picture, *glyph, (k_controlPicturePx - glyph->width) / 2, faceCentreY - glyph->height / 2);
    return std::make_shared<const engine::Image>(std::move(picture));
}

} // namespace game
