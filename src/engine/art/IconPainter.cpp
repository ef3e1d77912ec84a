/*
 * Turns an icon kind and a pixel size into an image by drawing vector shapes with cairo. PaintIcon
 * checks its arguments, scales the canvas, works out the outline width and hands over to DrawIcon,
 * which picks the shapes for the kind. The state shared between the helpers is the cairo context:
 * path helpers such as Poly add to its current path, then painting helpers such as Glyph and Gold
 * fill, outline and clear that path. Layers go on back to front, so the order of calls decides
 * what covers what.
 */
#include "engine/art/IconPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"
#include "engine/art/detail/Shapes.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <initializer_list>
#include <utility>

// Icons are drawn in a 100 x 100 box; `lw` is the outline width in those units.

namespace engine::art
{
namespace
{
using detail::Shade;

constexpr double k_pi = 3.14159265358979323846;
const Color k_glyphBottom = Color::Hex(0xd0d6e2);
const Color k_gold = Color::Hex(0xf7c533);
const Color k_goldDark = Color::Hex(0xd88e1c);

// Appends a closed polygon to the current path without clearing it, so several shapes can share
// one fill. A caller that wants the polygon alone must start with an empty path. An empty list
// adds nothing.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    // Detaches the polygon from any shape already in the path.
    cairo_new_sub_path(cr);
    bool first = true;
    for (auto [x, y] : points)
    {
        if (first)
        {
            cairo_move_to(cr, x, y);
            first = false;
        }
        else
        {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Light glyph: soft top-to-bottom gradient and the outline.
void Glyph(cairo_t* cr, double lw, double y0 = 15.0, double y1 = 85.0)
{
    // The gradient span is given by the caller, not measured from the path. The defaults suit
    // shapes about 15 to 85 high; the house, which runs from 12 to 86, passes its own span.
    detail::FillVertical(cr, k_highlightColour, k_glyphBottom, y0, y1);
    detail::StrokeOutline(cr, lw);
    // Without this the next shape would be added to this one and both would be painted again.
    cairo_new_path(cr);
}

// Gold counterpart of Glyph, with no default span: callers pass roughly the top and bottom of
// their shape, such as 12 and 88 for a circle of radius 38 around y 50.
void Gold(cairo_t* cr, double lw, double y0, double y1)
{
    detail::FillVertical(cr, Shade(k_gold, 0.3), k_goldDark, y0, y1);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

// Paints a translucent ellipse centred on (x, y). The angle is in radians, and since y grows
// downwards a negative one lifts the right-hand end. The ellipse is built around the origin so
// that the rotation turns it about its own centre.
void Glint(cairo_t* cr, double x, double y, double rx, double ry, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    detail::EllipsePath(cr, 0.0, 0.0, rx, ry);
    detail::SetColour(cr, k_highlightColour, 0.75f);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Only builds the path, so DrawIcon can mirror or turn it before painting. The shape is symmetric
// about y = 50, with its tip at (88, 50).
void RightArrow(cairo_t* cr)
{
    Poly(cr, {{14, 38}, {50, 38}, {50, 18}, {88, 50}, {50, 82}, {50, 62}, {14, 62}});
}

void Speaker(cairo_t* cr, double lw)
{
    Poly(cr, {{12, 38}, {30, 38}, {52, 18}, {52, 82}, {30, 62}, {12, 62}});
    Glyph(cr, lw);
}

void DrawCoin(cairo_t* cr, double lw)
{
    detail::CirclePath(cr, 50, 50, 38);
    Gold(cr, lw, 12, 88);
    detail::CirclePath(cr, 50, 50, 28);
    detail::SetColour(cr, k_goldDark, 0.8f);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    detail::StarPath(cr, 50, 52, 17, 7.5, 5, 0.0);
    // The fill keeps the star's path, which the stroke below then uses for the rim.
    detail::FillVertical(cr, Shade(k_gold, 0.5), Shade(k_gold, 0.1), 34, 68);
    detail::SetColour(cr, k_goldDark);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    Glint(cr, 34, 30, 9, 4, -0.7);
}

void DrawStar(cairo_t* cr, double lw)
{
    detail::StarPath(cr, 50, 54, 42, 19, 5, 0.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Gold(cr, lw, 12, 90);
    Glint(cr, 40, 38, 8, 3.5, -0.6);
}

void DrawLock(cairo_t* cr, double lw)
{
    // Shackle: an outlined thick arc.
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi run from the left over the top to the
    // right, from (32, 40) to (68, 40). The left leg is a separate piece of the same path. Both
    // legs stop at y = 50, behind the body that starts at 44 and is painted later.
    cairo_arc(cr, 50, 40, 18, k_pi, 2.0 * k_pi);
    cairo_line_to(cr, 68, 50);
    cairo_move_to(cr, 32, 50);
    cairo_line_to(cr, 32, 40);
    detail::SetColour(cr, k_outlineColour);
    // The wide dark stroke goes first and the narrower one covers its middle, leaving `lw` visible
    // on each side: with `lw` 4, 19 units under 11. The first stroke must preserve the path for
    // the second.
    cairo_set_line_width(cr, 11 + 2 * lw);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, Color::Hex(0xc9ced8));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    detail::RoundedRectPath(cr, 20, 44, 60, 44, 9);
    Gold(cr, lw, 44, 88);
    // Round top and flared slot of the keyhole go into one path and share one fill.
    detail::CirclePath(cr, 50, 61, 6);
    Poly(cr, {{47, 63}, {53, 63}, {55, 76}, {45, 76}});
    detail::SetColour(cr, Color::Hex(0x4a3a2a));
    cairo_fill(cr);
    Glint(cr, 30, 52, 6, 2.5, 0.0);
}

void DrawShield(cairo_t* cr, double lw)
{
    const Color blue = Color::Hex(0x3f9cff);
    detail::CirclePath(cr, 50, 50, 44);
    // The inner circle sits up and left of the middle, which shifts the clearest spot there.
    // Opacity climbs from 0.08 to 0.85 at the rim, so whatever lies behind the icon shows through
    // the centre.
    cairo_pattern_t* bubble = cairo_pattern_create_radial(44, 42, 4, 50, 50, 44);
    cairo_pattern_add_color_stop_rgba(bubble, 0.0, blue.r, blue.g, blue.b, 0.08);
    cairo_pattern_add_color_stop_rgba(bubble, 0.7, blue.r, blue.g, blue.b, 0.28);
    cairo_pattern_add_color_stop_rgba(bubble, 1.0, 0.55, 0.82, 1.0, 0.85);
    cairo_set_source(cr, bubble);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this gives up only the one from the
    // create call.
    cairo_pattern_destroy(bubble);
    detail::SetColour(cr, Color::Hex(0x1f5fb8));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Glossy highlights on the rim.
    cairo_arc(cr, 50, 50, 36, k_pi * 1.08, k_pi * 1.42);
    detail::SetColour(cr, k_highlightColour, 0.85f);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    detail::CirclePath(cr, 70, 28, 3.5);
    // Still uses the highlight colour set for the arc above.
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 38, k_pi * 0.15, k_pi * 0.35);
    detail::SetColour(cr, k_highlightColour, 0.45f);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawTrophy(cairo_t* cr, double lw)
{
    // Handles behind the cup.
    for (double side : {-1.0, 1.0})
    {
        cairo_new_path(cr);
        // Each handle is the outward half of a circle: the left one goes from bottom to top
        // through its left side, the right one from top to bottom through its right side.
        cairo_arc(cr, 50 + side * 30, 32, 11, side < 0 ? k_pi * 0.5 : -k_pi * 0.5,
                  side < 0 ? k_pi * 1.5 : k_pi * 0.5);
        detail::SetColour(cr, k_outlineColour);
        cairo_set_line_width(cr, 7 + 2 * lw);
        cairo_stroke_preserve(cr);
        detail::SetColour(cr, k_goldDark);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 14);
    cairo_line_to(cr, 76, 14);
    cairo_curve_to(cr, 76, 44, 66, 58, 50, 60);
    cairo_curve_to(cr, 34, 58, 24, 44, 24, 14);
    cairo_close_path(cr);
    Gold(cr, lw, 14, 60);
    Poly(cr, {{44, 59}, {56, 59}, {58, 72}, {42, 72}});
    Gold(cr, lw, 58, 72);
    detail::RoundedRectPath(cr, 28, 72, 44, 16, 4);
    detail::FillVertical(cr, Color::Hex(0x8a5a3c), Color::Hex(0x5e3c28), 72, 88);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    detail::RoundedRectPath(cr, 40, 76.5, 20, 7, 2);
    detail::SetColour(cr, k_gold);
    cairo_fill(cr);
    detail::StarPath(cr, 50, 33, 10, 4.5, 5, 0.0);
    detail::SetColour(cr, Shade(k_gold, 0.55));
    cairo_fill(cr);
    Glint(cr, 33, 26, 3, 8, 0.15);
}

void DrawHourglass(cairo_t* cr, double lw)
{
    // The outline is needed twice, once to fill and clip and once to stroke, and the sand replaces
    // the path in between.
    auto glass = [cr]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 28, 18);
        cairo_line_to(cr, 72, 18);
        cairo_curve_to(cr, 72, 38, 56, 44, 54, 50);
        cairo_curve_to(cr, 56, 56, 72, 62, 72, 82);
        cairo_line_to(cr, 28, 82);
        cairo_curve_to(cr, 28, 62, 44, 56, 46, 50);
        cairo_curve_to(cr, 44, 44, 28, 38, 28, 18);
        cairo_close_path(cr);
    };
    glass();
    detail::SetColour(cr, Color::Hex(0xdff0fb, 0.9f));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Keeps the sand inside the glass. The clip is dropped by the restore below, but a path is not
    // part of the saved state, so the glass has to be built again.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Sand: a little left on top, a heap below, a thin stream between.
    Poly(cr, {{36, 34}, {64, 34}, {50, 48}});
    Poly(cr, {{28, 82}, {72, 82}, {64, 70}, {50, 64}, {36, 70}});
    cairo_rectangle(cr, 49, 46, 2, 20);
    detail::SetColour(cr, k_gold);
    cairo_fill(cr);
    cairo_restore(cr);
    glass();
    // Stroked after the sand and outside the clip, so the sand can't cover the line and its outer
    // half isn't cut off.
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    // The two end plates cover 10 to 18 and 82 to 90, meeting the glass at its top and bottom
    // edges.
    for (double y : {10.0, 82.0})
    {
        detail::RoundedRectPath(cr, 20, y, 60, 8, 3);
        detail::FillVertical(cr, Color::Hex(0x9a6a44), Color::Hex(0x6a4630), y, y + 8);
        detail::StrokeOutline(cr, lw);
        cairo_new_path(cr);
    }
}

void DrawRestart(cairo_t* cr, double lw)
{
    cairo_new_path(cr);
    // Runs clockwise on screen from -54 to 243 degrees, leaving a gap of 63 degrees at the top.
    // Its start, near (66, 30), ends up under the arrow head.
    cairo_arc(cr, 50, 52, 27, -k_pi * 0.3, k_pi * 1.35);
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, 13 + 2 * lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, k_highlightColour);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    // Arrow head at the open end.
    Poly(cr, {{56, 10}, {82, 28}, {54, 40}});
    Glyph(cr, lw);
}

// Strokes the current path twice, dark and wide, then coloured and narrow, and leaves the path
// empty. All pieces of the path get their dark stroke first, so where they cross no outline cuts
// through the colour.
void OutlinedStroke(cairo_t* cr, double width, double lw, Color colour)
{
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void DrawOverheadKick(cairo_t* cr, double lw)
{
    // The leg's swing rising from low right to over the head, the boot upside down at its top,
    // and the ball flying off backwards.
    for (int i = 0; i < 2; ++i)
    {
        cairo_new_path(cr);
        // The negative variant sweeps the short 90 degrees from 40 down to -50; cairo_arc would go
        // the other way round, through 270.
        cairo_arc_negative(cr, 46, 66, 26 + i * 11, 40.0 * k_pi / 180.0, -50.0 * k_pi / 180.0);
        OutlinedStroke(cr, 4.5, lw, k_highlightColour);
    }
    cairo_save(cr);
    cairo_translate(cr, 66, 28);
    cairo_rotate(cr, k_pi * 1.1);
    cairo_scale(cr, 0.5, 0.5);
    // Transforms apply to the boot in reverse order of the calls: its point (50, 52) moves to the
    // origin, is halved and turned by 198 degrees, and lands on (66, 28).
    cairo_translate(cr, -50, -52);
    // Dividing by the scale cancels it, so the boot's outline comes out `lw` wide like the rest.
    detail::DrawBoot(cr, k_highlightColour, Color::Hex(0xffb830), lw / 0.5);
    cairo_restore(cr);
    auto ball = [cr]()
    {
        detail::CirclePath(cr, 20, 24, 14);
    };
    ball();
    detail::FillRadial(cr, k_highlightColour, k_glyphBottom, 16, 20, 16);
    cairo_save(cr);
    // Uses up the ball's path, which is why it is built again for the outline. Scaling by 14, the
    // ball's radius, lets the patches be drawn for a ball of radius 1.
    cairo_clip(cr);
    cairo_translate(cr, 20, 24);
    cairo_scale(cr, 14, 14);
    detail::DrawBallPatches(cr, Color::Hex(0x2b2d3a), lw / 14);
    cairo_restore(cr);
    ball();
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

// Expects an empty path and the 100-unit scale already set. There is no default case, so a value
// without a case draws nothing.
void DrawIcon(cairo_t* cr, IconKind kind, double lw)
{
    switch (kind)
    {
    case IconKind::Pause:
        detail::RoundedRectPath(cr, 24, 18, 18, 64, 6);
        detail::RoundedRectPath(cr, 58, 18, 18, 64, 6);
        Glyph(cr, lw);
        break;
    case IconKind::Play:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Poly(cr, {{30, 16}, {82, 50}, {30, 84}});
        Glyph(cr, lw);
        break;
    case IconKind::ArrowRight:
        RightArrow(cr);
        Glyph(cr, lw);
        break;
    case IconKind::ArrowLeft:
        cairo_save(cr);
        // Maps x to 100 - x, which takes the tip from 88 to 12. Cairo keeps path points as already
        // transformed, so the arrow stays mirrored after the restore while Glyph paints in normal
        // coordinates.
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
        RightArrow(cr);
        cairo_restore(cr);
        Glyph(cr, lw);
        break;
    case IconKind::Jump:
        cairo_save(cr);
        // Maps (x, y) to (y, 100 - x), so the tip moves from (88, 50) to (50, 12) and points up.
        // Restoring before Glyph keeps the gradient running from top to bottom.
        cairo_translate(cr, 0, 100);
        cairo_rotate(cr, -k_pi / 2.0);
        RightArrow(cr);
        cairo_restore(cr);
        Glyph(cr, lw);
        break;
    case IconKind::Kick:
        // Speed lines behind the heel, then the boot.
        for (int i = 0; i < 3; ++i)
        {
            double y = 38 + i * 11;
            cairo_move_to(cr, 84 + i * 2, y);
            cairo_line_to(cr, 96, y);
        }
        OutlinedStroke(cr, 4.5, lw, k_highlightColour);
        cairo_save(cr);
        cairo_translate(cr, 2, 10);
        cairo_scale(cr, 0.8, 0.8);
        detail::DrawBoot(cr, k_highlightColour, Color::Hex(0xffb830), lw / 0.8);
        cairo_restore(cr);
        break;
    case IconKind::OverheadKick:
        DrawOverheadKick(cr, lw);
        break;
    case IconKind::SoundOn:
        Speaker(cr, lw);
        for (int i = 0; i < 2; ++i)
        {
            cairo_new_path(cr);
            cairo_arc(cr, 52, 50, 14 + i * 14, -k_pi * 0.28, k_pi * 0.28);
            detail::SetColour(cr, k_outlineColour);
            cairo_set_line_width(cr, 7 + 2 * lw);
            cairo_stroke_preserve(cr);
            detail::SetColour(cr, k_highlightColour);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
        break;
    case IconKind::SoundOff:
        Speaker(cr, lw);
        // Both strokes of the cross share one path, so the dark outline of one can't cut across
        // the red of the other.
        cairo_move_to(cr, 64, 38);
        cairo_line_to(cr, 88, 62);
        cairo_move_to(cr, 88, 38);
        cairo_line_to(cr, 64, 62);
        detail::SetColour(cr, k_outlineColour);
        cairo_set_line_width(cr, 9 + 2 * lw);
        cairo_stroke_preserve(cr);
        detail::SetColour(cr, Color::Hex(0xf0564a));
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        break;
    case IconKind::Coin:
        DrawCoin(cr, lw);
        break;
    case IconKind::Star:
        DrawStar(cr, lw);
        break;
    case IconKind::Lock:
        DrawLock(cr, lw);
        break;
    case IconKind::Shield:
        DrawShield(cr, lw);
        break;
    case IconKind::Lightning:
        detail::DrawBoltGlyph(cr, lw);
        break;
    case IconKind::Trophy:
        DrawTrophy(cr, lw);
        break;
    case IconKind::SlowMotion:
        DrawHourglass(cr, lw);
        break;
    case IconKind::Close:
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        // An upright plus turned by 45 degrees. Its corners then reach about 34.6 units from the
        // centre, which fits Glyph's default span of 15 to 85.
        cairo_rotate(cr, k_pi / 4.0);
        Poly(cr, {{-9, -40},
                  {9, -40},
                  {9, -9},
                  {40, -9},
                  {40, 9},
                  {9, 9},
                  {9, 40},
                  {-9, 40},
                  {-9, 9},
                  {-40, 9},
                  {-40, -9},
                  {-9, -9}});
        cairo_restore(cr);
        Glyph(cr, lw);
        break;
    case IconKind::Restart:
        DrawRestart(cr, lw);
        break;
    case IconKind::Home:
        Poly(cr, {{50, 12}, {90, 48}, {78, 48}, {78, 86}, {22, 86}, {22, 48}, {10, 48}});
        Glyph(cr, lw, 12, 86);
        detail::RoundedRectPath(cr, 42, 60, 16, 26, 3);
        detail::FillVertical(cr, Color::Hex(0x9a6a44), Color::Hex(0x6a4630), 60, 86);
        detail::StrokeOutline(cr, lw * 0.8);
        cairo_new_path(cr);
        break;
    }
}

} // namespace

namespace detail
{

// Adds to the current path like Poly, so callers should start with an empty one. It draws in the
// 100-unit box, with `lw` in the same units.
void DrawBoltGlyph(cairo_t* cr, double lw)
{
    auto bolt = [cr]()
    {
        Poly(cr, {{60, 4}, {24, 56}, {46, 56}, {34, 96}, {78, 40}, {55, 40}, {70, 4}});
    };
    // Body, then a white-hot core.
    bolt();
    FillVertical(cr, Color::Hex(0xfff9d0), Color::Hex(0xffcf2a), 4, 96);
    StrokeOutline(cr, lw);
    cairo_new_path(cr);
    Poly(cr, {{60, 14}, {36, 50}, {50, 50}, {44, 72}, {64, 46}, {50, 46}, {62, 14}});
    SetColour(cr, k_highlightColour, 0.9f);
    cairo_fill(cr);
}

} // namespace detail

Image PaintIcon(IconKind kind, int sizePx)
{
    detail::CheckEdge("PaintIcon", "sizePx", sizePx);
    // DrawIcon relies on this check to receive a kind it has a case for.
    detail::CheckIndex("PaintIcon", "kind", static_cast<int>(kind), k_iconKindCount);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double scale = sizePx / 100.0;
    cairo_scale(cr, scale, scale);
    // The outline is 4% of the edge but at least 1.5 pixels, converted to box units. At 200 pixels
    // that is 8 / 2 = 4 units; at 20 pixels the minimum applies and gives 1.5 / 0.2 = 7.5, so
    // small icons get relatively heavier lines.
    const double lw = std::max(1.5, sizePx * 0.04) / scale;
    DrawIcon(cr, kind, lw);
    return canvas.Finish();
}

} // namespace engine::art
