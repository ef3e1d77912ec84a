/*
 * Paints the bonus tokens, the shield bubble and the sheet of bolt frames. Tokens and bubble are
 * drawn on a 100 by 100 grid scaled to the wanted size, so the numbers in the helpers are grid
 * units, and line widths meant in pixels are divided by the scale. For a pickup, DrawPickup lays
 * the token first, then the symbol, then any badge, each over the last. The bolt sheet works in
 * pixels instead and paints its frames one by one, each within its own clip.
 */
#include "engine/art/BonusPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"
#include "engine/art/detail/Shapes.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace engine::art
{
namespace
{
constexpr double k_pi = 3.14159265358979323846;

// Whom a pickup concerns, by the rim of its token.
constexpr Color k_humanRim = Color::Hex(0x3a86ff);
constexpr Color k_opponentRim = Color::Hex(0xef476f);
constexpr Color k_bothRim = Color::Hex(0xffc83a);
// The badge colour repeats what its sign says: green goes with bigger and orange with smaller, for
// whichever side the rim names.
constexpr Color k_plusBadge = Color::Hex(0x3fbf5f);
constexpr Color k_minusBadge = Color::Hex(0xff8c2a);
constexpr Color k_skin = Color::Hex(0xf3c9a6);

enum class Badge
{
    None,
    Plus,
    Minus,
};

// Two discs make the rim: the light one of radius 36 covers the middle of the coloured one of
// radius 46, leaving a ring 10 wide. The glint arc runs at 41, the ring's middle, over the upper
// left. This covers the centre of the token, so it must come before the symbol.
void Token(cairo_t* cr, Color rim, double lw)
{
    detail::CirclePath(cr, 50, 50, 46);
    detail::FillRadial(cr, detail::Shade(rim, 0.35f), detail::Shade(rim, -0.25f), 42, 38, 50);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    detail::CirclePath(cr, 50, 50, 36);
    detail::FillRadial(cr, k_highlightColour, detail::Shade(rim, 0.75f), 44, 40, 40);
    cairo_new_path(cr);
    // A glint on the rim.
    cairo_arc(cr, 50, 50, 41, k_pi * 1.1, k_pi * 1.4);
    detail::SetColour(cr, k_highlightColour, 0.7f);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Sits at the lower right, over both the symbol and the rim, and so has to be drawn last. The
// round line cap it sets stays on the context afterwards.
void BadgeGlyph(cairo_t* cr, Badge badge, double lw)
{
    if (badge == Badge::None)
    {
        return;
    }
    const double cx = 74;
    const double cy = 74;
    detail::CirclePath(cr, cx, cy, 14);
    detail::SetColour(cr, badge == Badge::Plus ? k_plusBadge : k_minusBadge);
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    detail::SetColour(cr, k_highlightColour);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx + 7, cy);
    // The plus is the minus bar with an upright added to the same path, so both strokes are
    // painted in one go without a darker crossing.
    if (badge == Badge::Plus)
    {
        cairo_move_to(cr, cx, cy - 7);
        cairo_line_to(cr, cx, cy + 7);
    }
    cairo_stroke(cr);
}

// Reuses the patches of the full ball picture by mapping the unit circle to this centre and
// radius. The clip is set before the mapping and holds through it, and it also empties the path,
// as DrawBallPatches needs.
void NormalBall(cairo_t* cr, double cx, double cy, double r, double lw)
{
    detail::CirclePath(cr, cx, cy, r);
    detail::FillRadial(cr, k_highlightColour, k_offWhite, cx - r * 0.3, cy - r * 0.3, r);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    // The width is divided by r because the scale multiplies it again: 3.5 units at r = 25 go in
    // as 0.14.
    detail::DrawBallPatches(cr, k_outlineColour, lw / r);
    cairo_restore(cr);
    cairo_new_path(cr);
    detail::CirclePath(cr, cx, cy, r);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

// A simplified drawing of its own, separate from PaintBall's clown ball: flat colours, quarters
// that start on the axes and a nose in place of the star. Changing the look of one does not change
// the other.
void ClownBall(cairo_t* cr, double lw)
{
    const Color segments[4] = {Color::Hex(0xff3b5c), Color::Hex(0xffd23a), Color::Hex(0x3ac4ff),
                               Color::Hex(0x6fdc4a)};
    for (int i = 0; i < 4; ++i)
    {
        cairo_new_path(cr);
        // Starting at the centre makes the arc a closed wedge. Without this point the fill would
        // cover only the sliver between arc and chord.
        cairo_move_to(cr, 50, 50);
        cairo_arc(cr, 50, 50, 24, k_pi * 0.5 * i, k_pi * 0.5 * (i + 1));
        cairo_close_path(cr);
        detail::SetColour(cr, segments[i]);
        cairo_fill(cr);
    }
    detail::CirclePath(cr, 50, 50, 24);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    // A clown's red nose in the middle.
    detail::CirclePath(cr, 50, 50, 6);
    detail::SetColour(cr, Color::Hex(0xd9202f));
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.7);
    cairo_new_path(cr);
}

// Six flat wedges of 60 degrees, starting at the top and going clockwise, with off-white in every
// second place. The outline comes after the wedges so that their edges do not eat into it.
void BeachBall(cairo_t* cr, double lw)
{
    const Color stripes[6] = {Color::Hex(0xffb3c1), Color::Hex(0xfdfcf7), Color::Hex(0xa8e6ff),
                              Color::Hex(0xfdfcf7), Color::Hex(0xfff1a8), Color::Hex(0xfdfcf7)};
    for (int i = 0; i < 6; ++i)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 50);
        cairo_arc(cr, 50, 50, 27, k_pi / 3.0 * i - k_pi / 2.0, k_pi / 3.0 * (i + 1) - k_pi / 2.0);
        cairo_close_path(cr);
        detail::SetColour(cr, stripes[i]);
        cairo_fill(cr);
    }
    detail::CirclePath(cr, 50, 50, 27);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    detail::CirclePath(cr, 50, 50, 5);
    detail::SetColour(cr, Color::Hex(0xff8fa3));
    cairo_fill(cr);
}

// Works around the origin after the shift, tilted by 30 degrees with the right end up. The five
// stitches stand at -9, -4.5, 0, 4.5 and 9 across a lace 22 long, and since all is drawn before
// the restore they tilt with the ball.
void RugbyBall(cairo_t* cr, double lw)
{
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -k_pi / 6.0);
    detail::EllipsePath(cr, 0, 0, 28, 17);
    detail::FillRadial(cr, Color::Hex(0xb8743e), Color::Hex(0x7a4420), -8, -6, 30);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    detail::SetColour(cr, k_offWhite);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -11, 0);
    cairo_line_to(cr, 11, 0);
    for (int i = -2; i <= 2; ++i)
    {
        cairo_move_to(cr, i * 4.5, -4);
        cairo_line_to(cr, i * 4.5, 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Each feature is placed in multiples of r, so the big and the small head share one drawing. The
// single eye has its pupil moved to the left, which makes the head look that way.
void Head(cairo_t* cr, double r, Color hair, double lw)
{
    const double cx = 48;
    const double cy = 52;
    detail::CirclePath(cr, cx, cy, r);
    detail::FillRadial(cr, detail::Shade(k_skin, 0.3f), detail::Shade(k_skin, -0.15f), cx - r * 0.3,
                       cy - r * 0.3, r * 1.1);
    // Clips to the head circle still in the path after the fill. The hair ellipse is wider than
    // the head and is trimmed to its outline here: at r = 25 it reaches down to 52 - 23.75 + 15.5
    // = 43.75.
    cairo_save(cr);
    cairo_clip(cr);
    // The hair cap in the side's colour, so the head reads as "you" or "them".
    detail::EllipsePath(cr, cx, cy - r * 0.95, r * 1.1, r * 0.62);
    detail::SetColour(cr, hair);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    detail::CirclePath(cr, cx, cy, r);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    // Eye and mouth.
    detail::CirclePath(cr, cx - r * 0.32, cy - r * 0.05, r * 0.2);
    detail::SetColour(cr, k_highlightColour);
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.6);
    cairo_new_path(cr);
    detail::CirclePath(cr, cx - r * 0.38, cy - r * 0.03, r * 0.09);
    detail::SetColour(cr, k_outlineColour);
    cairo_fill(cr);
    // With y pointing down, the span from 0.2 to 0.8 pi is the lower part of the circle, so the
    // mouth curves into a smile. It takes the dark colour already set for the pupil.
    cairo_arc(cr, cx - r * 0.15, cy + r * 0.3, r * 0.28, k_pi * 0.2, k_pi * 0.8);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
}

// Both goal sizes stand on the same ground line at y = 66 and grow upwards from it, centred on x =
// 50. The big one, 46 by 34, spans x 27 to 73 and starts at y = 32.
void Goal(cairo_t* cr, double w, double h, double lw)
{
    const double x0 = 50 - w / 2.0;
    const double y1 = 66;
    const double y0 = y1 - h;
    // The net.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    detail::SetColour(cr, k_outlineColour, 0.35f);
    cairo_set_line_width(cr, 1.2);
    for (double d = -h; d < w + h; d += 5.0)
    {
        // Each step adds two crossing diagonals, 5 units on from the last pair. They start a full
        // goal height to the left so that the lower left corner is covered as well, and the clip
        // cuts off what sticks out.
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + h, y1);
        cairo_move_to(cr, x0 + d + h, y0);
        cairo_line_to(cr, x0 + d, y1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Posts and crossbar.
    cairo_new_path(cr);
    // Left open at the bottom, so the stroke gives two posts and a bar but no line along the
    // ground.
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x0, y0);
    cairo_line_to(cr, x0 + w, y0);
    cairo_line_to(cr, x0 + w, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    detail::SetColour(cr, k_outlineColour);
    // The dark stroke is wider by lw on each side than the light one over it, which gives the
    // frame an even border.
    cairo_set_line_width(cr, 6 + 2 * lw);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, k_offWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The triangle spans x 44 to 60 and y 38 to 60, so it sits level with the middle of the screen at
// y = 49.
void Screen(cairo_t* cr, double lw)
{
    detail::RoundedRectPath(cr, 24, 30, 52, 38, 7);
    detail::FillVertical(cr, Color::Hex(0x3b4a6b), Color::Hex(0x1f2a44), 30, 68);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 38);
    cairo_line_to(cr, 60, 49);
    cairo_line_to(cr, 44, 60);
    cairo_close_path(cr);
    detail::SetColour(cr, k_bothRim);
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.6);
    cairo_new_path(cr);
    // The stand.
    cairo_move_to(cr, 42, 74);
    cairo_line_to(cr, 58, 74);
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Takes the point (50, 50) of the glyph to the token's centre: 22 + 0.56 * 50 = 50 and 20 + 0.6 *
// 50 = 50. The two scales differ slightly, so the width is divided by their mean, 0.58, and
// strokes come out within about 4 percent of lw.
void Bolt(cairo_t* cr, double lw)
{
    cairo_save(cr);
    cairo_translate(cr, 22, 20);
    cairo_scale(cr, 0.56, 0.6);
    detail::DrawBoltGlyph(cr, lw / 0.58);
    cairo_restore(cr);
}

// Paints one pickup on the 100-unit grid. The switch has no default, so a new pickup needs a case
// here, or its picture stays empty.
void DrawPickup(cairo_t* cr, BonusPickup kind, double lw)
{
    switch (kind)
    {
    case BonusPickup::BallBig:
    case BonusPickup::BallSmall:
    {
        const bool big = kind == BonusPickup::BallBig;
        Token(cr, k_bothRim, lw);
        // Set off-centre, away from the badge at (74, 74). The centres are about 38 apart, so the
        // big ball just runs under the badge (25 + 14 = 39) and the small one stays clear of it
        // (14 + 14 = 28).
        NormalBall(cr, 47, 47, big ? 25 : 14, lw);
        BadgeGlyph(cr, big ? Badge::Plus : Badge::Minus, lw);
        break;
    }
    case BonusPickup::PlayerBig:
    case BonusPickup::PlayerSmall:
    case BonusPickup::EnemyBig:
    case BonusPickup::EnemySmall:
    {
        // Side and size are read apart, so four kinds share one drawing: EnemySmall gives the
        // opponent's rim, a head of radius 15 and the minus badge.
        const bool human = kind == BonusPickup::PlayerBig || kind == BonusPickup::PlayerSmall;
        const bool big = kind == BonusPickup::PlayerBig || kind == BonusPickup::EnemyBig;
        const Color rim = human ? k_humanRim : k_opponentRim;
        Token(cr, rim, lw);
        Head(cr, big ? 25 : 15, detail::Shade(rim, -0.2f), lw);
        BadgeGlyph(cr, big ? Badge::Plus : Badge::Minus, lw);
        break;
    }
    case BonusPickup::PlayerGatesBig:
    case BonusPickup::PlayerGatesSmall:
    case BonusPickup::EnemyGatesBig:
    case BonusPickup::EnemyGatesSmall:
    {
        const bool human = kind == BonusPickup::PlayerGatesBig || kind == BonusPickup::PlayerGatesSmall;
        const bool big = kind == BonusPickup::PlayerGatesBig || kind == BonusPickup::EnemyGatesBig;
        Token(cr, human ? k_humanRim : k_opponentRim, lw);
        if (big)
        {
            Goal(cr, 46, 34, lw);
        }
        else
        {
            Goal(cr, 26, 20, lw);
        }
        BadgeGlyph(cr, big ? Badge::Plus : Badge::Minus, lw);
        break;
    }
    case BonusPickup::PlayerSpeedDown:
    case BonusPickup::EnemySpeedDown:
        Token(cr, kind == BonusPickup::PlayerSpeedDown ? k_humanRim : k_opponentRim, lw);
        Bolt(cr, lw);
        break;
    case BonusPickup::WatchVideo:
        Token(cr, k_bothRim, lw);
        Screen(cr, lw);
        break;
    case BonusPickup::BallClown:
        Token(cr, k_bothRim, lw);
        ClownBall(cr, lw);
        break;
    case BonusPickup::BallBeach:
        Token(cr, k_bothRim, lw);
        BeachBall(cr, lw);
        break;
    case BonusPickup::BallRugby:
        Token(cr, k_bothRim, lw);
        RugbyBall(cr, lw);
        break;
    }
}

} // namespace

// Both checks come before the canvas is made, and the one on kind keeps values that DrawPickup has
// no case for from yielding an empty picture.
Image PaintBonusPickup(BonusPickup kind, int sizePx)
{
    detail::CheckEdge("PaintBonusPickup", "sizePx", sizePx);
    detail::CheckIndex("PaintBonusPickup", "kind", static_cast<int>(kind), k_bonusPickupCount);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double scale = sizePx / 100.0;
    cairo_scale(cr, scale, scale);
    // The outline is 3.5 percent of the edge but at least 1.5 px, given in grid units. At 96 px
    // that is 3.36 px or 3.5 units; at 20 px the minimum applies and gives 7.5 units.
    const double lw = std::max(1.5, sizePx * 0.035) / scale;
    DrawPickup(cr, kind, lw);
    return canvas.Finish();
}

// A see-through disc meant to lie over something else: the alpha rises from 0.05 near the middle
// to 0.9 at the rim, so what is behind shows through the centre while the edge stays clear to see.
Image PaintShieldBubble(int sizePx)
{
    detail::CheckEdge("PaintShieldBubble", "sizePx", sizePx);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double scale = sizePx / 100.0;
    cairo_scale(cr, scale, scale);
    const Color blue = Color::Hex(0x3f9cff);
    detail::CirclePath(cr, 50, 50, 47);
    cairo_pattern_t* bubble = cairo_pattern_create_radial(42, 40, 4, 50, 50, 47);
    cairo_pattern_add_color_stop_rgba(bubble, 0.0, blue.r, blue.g, blue.b, 0.05);
    cairo_pattern_add_color_stop_rgba(bubble, 0.75, blue.r, blue.g, blue.b, 0.22);
    cairo_pattern_add_color_stop_rgba(bubble, 0.93, 0.55, 0.82, 1.0, 0.75);
    cairo_pattern_add_color_stop_rgba(bubble, 1.0, 0.8, 0.93, 1.0, 0.9);
    cairo_set_source(cr, bubble);
    // Keeps the circle so that the rim can be stroked along the same path.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bubble);
    detail::SetColour(cr, Color::Hex(0x1f5fb8), 0.9f);
    // Two percent of the edge, at least 1.5 px, so the minimum holds below 75 px. At 128 px the
    // rim is 2.56 px wide.
    cairo_set_line_width(cr, std::max(1.5, sizePx * 0.02) / scale);
    cairo_stroke(cr);
    // Glints: a long one high on the left, a dot, and a faint one low on the right.
    cairo_arc(cr, 50, 50, 40, k_pi * 1.08, k_pi * 1.42);
    detail::SetColour(cr, k_highlightColour, 0.85f);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    detail::CirclePath(cr, 72, 26, 3);
    // The dot is filled with the colour of the long glint, which is still the source here. The
    // fill also empties the path, so the next arc is not joined to the dot by a line.
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 41, k_pi * 0.12, k_pi * 0.38);
    detail::SetColour(cr, k_highlightColour, 0.4f);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.Finish();
}

// Lays out columns * rows frames in one picture, row by row from the top left. The frame sizes are
// checked before the products are formed, and then the whole sheet must pass the same edge check,
// so frames that are fine singly can still be refused together.
Image PaintBoltSheet(int columns, int rows, int frameWidthPx, int frameHeightPx)
{
    detail::CheckRange("PaintBoltSheet", "columns", columns, 1, 64);
    detail::CheckRange("PaintBoltSheet", "rows", rows, 1, 64);
    detail::CheckEdge("PaintBoltSheet", "frameWidthPx", frameWidthPx);
    detail::CheckEdge("PaintBoltSheet", "frameHeightPx", frameHeightPx);
    detail::CheckEdge("PaintBoltSheet", "sheet width", columns * frameWidthPx);
    detail::CheckEdge("PaintBoltSheet", "sheet height", rows * frameHeightPx);
    detail::Canvas canvas(columns * frameWidthPx, rows * frameHeightPx);
    cairo_t* cr = canvas.Cr();
    const double w = frameWidthPx;
    const double h = frameHeightPx;
    const Color glow = Color::Hex(0xffe85a);
    const Color core = Color::Hex(0xfffbe6);
    for (int i = 0; i < columns * rows; ++i)
    {
        cairo_save(cr);
        // The remainder gives the column and the whole-number quotient the row: with 2 columns,
        // frame 5 goes to column 1, row 2, which for frames of 128 by 32 is (128, 64).
        cairo_translate(cr, (i % columns) * w, (i / columns) * h);
        cairo_rectangle(cr, 0, 0, w, h);
        // Keeps the glow and the sharp corners of the filament from running into neighbouring
        // frames.
        cairo_clip(cr);
        // The glow across the band: faint at its edges, yellow, then the white core.
        cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(band, 0.0, glow.r, glow.g, glow.b, 0.0);
        cairo_pattern_add_color_stop_rgba(band, 0.3, glow.r, glow.g, glow.b, 0.35);
        // The white core lies between 0.45 and 0.55 of the height, which in a frame 32 px high is
        // y 14.4 to 17.6.
        cairo_pattern_add_color_stop_rgba(band, 0.45, core.r, core.g, core.b, 0.9);
        cairo_pattern_add_color_stop_rgba(band, 0.55, core.r, core.g, core.b, 0.9);
        cairo_pattern_add_color_stop_rgba(band, 0.7, glow.r, glow.g, glow.b, 0.35);
        cairo_pattern_add_color_stop_rgba(band, 1.0, glow.r, glow.g, glow.b, 0.0);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        cairo_pattern_destroy(band);
        // Each frame's own crackle: a zigzag filament along the band.
        detail::Rng rng(0x626f6c74ull + static_cast<std::uint64_t>(i) * 7919u);
        // The generator is seeded from the frame's index, so a frame's zigzag does not depend on
        // the sheet's size in frames. Both passes draw from it in turn, so the thin bright line
        // takes its own way and does not simply retrace the wide yellow one.
        const int steps = 10;
        for (int pass = 0; pass < 2; ++pass)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * 0.5);
            for (int s = 1; s <= steps; ++s)
            {
                // The swing of 0.32 keeps the points between 0.18 and 0.82 of the height, for
                // example 5.76 to 26.24 px in a frame 32 px high.
                cairo_line_to(cr, w * s / steps, h * (0.5 + rng.Range(-0.32, 0.32)));
            }
            detail::SetColour(cr, pass == 0 ? glow : core, pass == 0 ? 0.8f : 1.0f);
            // At least 1 px, so the line stays visible in low frames: a height of 32 gives 4.48
            // and 1.92 px, but at 10 the core's 0.6 is raised to 1.
            cairo_set_line_width(cr, std::max(1.0, h * (pass == 0 ? 0.14 : 0.06)));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(cr);
        }
        // Lifts this frame's clip and shift. Clips only ever shrink by intersection, so without
        // this each frame after the first would have nothing left to paint on.
        cairo_restore(cr);
    }
    return canvas.Finish();
}

} // namespace engine::art
