/*
 * Paints the ball pictures with cairo in a coordinate system where the ball is centred on the
 * origin and has radius 1. PaintBall checks its arguments, moves and scales the canvas, converts
 * the outline width to those units and picks a painter by kind. The round kinds lay down a base
 * and a pattern and then call FinishRound for shading, glint and outline, while the rugby ball
 * finishes itself. DrawBallPatches sits in the detail namespace because the bonus pictures draw
 * the same pentagons. Cairo's y axis points down, so angles grow clockwise and -90 degrees is up.
 */
#include "engine/art/BallPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"
#include "engine/art/detail/Shapes.h"

#include <array>
#include <cairo.h>
#include <cmath>

namespace engine::art
{
namespace
{
constexpr double k_pi = 3.14159265358979323846;

// Appends a closed regular polygon to the current path and paints nothing, so several can be
// gathered and filled together. The corners start at startDeg and go clockwise: five sides from
// -98 give corners at -98, -26, 46, 118 and 190 degrees.
void PolygonAt(cairo_t* cr, double cx, double cy, double r, int sides, double startDeg)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i)
    {
        // The product with 360.0 comes first, so the division by sides is done in floating point
        // and not cut to an integer.
        double a = (startDeg + 360.0 * i / sides) * k_pi / 180.0;
        if (i == 0)
        {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        else
        {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// Round shading over whatever the ball shows, then the glint and the outline.
void FinishRound(cairo_t* cr, double lw)
{
    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    // The gradient's focus lies up and to the left, so the dark end gathers on the opposite side:
    // the alpha is about 0.34 at the lower right rim but only about 0.04 at the upper left.
    cairo_pattern_t* shade = cairo_pattern_create_radial(-0.35, -0.4, 0.1, -0.1, -0.1, 1.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 1.0, 1.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.6, 0.1, 0.1, 0.16, 0.05);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.1, 0.1, 0.16, 0.4);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this only gives up ours. Leaving
    // it out would leak a pattern for each ball.
    cairo_pattern_destroy(shade);

    // The shift and tilt apply to the glint alone. Without the restore below, the outline circle
    // would be drawn around the glint's centre.
    cairo_save(cr);
    cairo_translate(cr, -0.4, -0.46);
    cairo_rotate(cr, -0.7);
    detail::EllipsePath(cr, 0.0, 0.0, 0.26, 0.13);
    detail::SetColour(cr, k_highlightColour, 0.8f);
    cairo_fill(cr);
    cairo_restore(cr);

    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

// The clip takes the circle path that FillRadial leaves in place. It keeps the outer patches
// inside the ball and must be lifted before FinishRound, or the outer half of the outline would be
// cut off.
void PaintNormal(cairo_t* cr, double lw)
{
    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    detail::FillRadial(cr, k_highlightColour, Color::Hex(0xd9dce4), -0.3, -0.35, 1.4);
    cairo_save(cr);
    cairo_clip(cr);
    detail::DrawBallPatches(cr, Color::Hex(0x2b2d3a), lw);
    cairo_restore(cr);
    FinishRound(cr, lw);
}

void PaintGolden(cairo_t* cr, double lw)
{
    const Color gold = Color::Hex(0xf2c230);
    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    detail::FillRadial(cr, detail::Shade(gold, 0.55), detail::Shade(gold, -0.2), -0.3, -0.35, 1.4);
    cairo_save(cr);
    cairo_clip(cr);
    detail::DrawBallPatches(cr, Color::Hex(0xa8741a), lw);
    // A bright sheen across the upper left, as polished metal shows it.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(-1.0, -1.0, 0.4, 0.4);
    // Runs down the diagonal and peaks at 0.45, near (-0.37, -0.37), then is clear again from 0.6,
    // near (-0.16, -0.16). The last stop's zero alpha carries on beyond, so the lower right gets
    // no sheen.
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1.0, 0.98, 0.85, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 0.45, 1.0, 0.98, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgba(sheen, 0.6, 1.0, 0.98, 0.85, 0.0);
    cairo_set_source(cr, sheen);
    // Paints everything the clip allows, so it has to come before the restore, or the sheen would
    // spill outside the ball.
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    FinishRound(cr, lw);
}

// The halo is painted first so that the opaque ball covers its inner part. It reaches 1.12 radii,
// and with a radius of 0.44 of the edge that is 0.493, just inside the half edge of 0.5. A larger
// radius fraction for this kind would cut the halo off.
void PaintNight(cairo_t* cr, double lw)
{
    const Color glow = Color::Hex(0x5ff2e8);
    // A soft halo outside the ball, inside the picture.
    detail::CirclePath(cr, 0.0, 0.0, 1.12);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0.0, 0.0, 0.9, 0.0, 0.0, 1.12);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, glow.r, glow.g, glow.b, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, glow.r, glow.g, glow.b, 0.0);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    detail::FillRadial(cr, Color::Hex(0x3a4a8c), Color::Hex(0x161c3e), -0.3, -0.35, 1.4);
    cairo_save(cr);
    cairo_clip(cr);
    detail::DrawBallPatches(cr, glow, lw);
    cairo_restore(cr);
    FinishRound(cr, lw);
}

void PaintClown(cairo_t* cr, double lw)
{
    static constexpr std::array<std::uint32_t, 4> k_segments{0xf0493e, 0xffd03a, 0x3a8ef0, 0x47c46a};
    for (int i = 0; i < 4; ++i)
    {
        // Quarter sectors turned by 45 degrees: i = 0 spans -45 to 45 on the right, then come
        // bottom, left and top. The seam loop below uses the same angles, so the two must change
        // together.
        double a0 = (-45.0 + 90.0 * i) * k_pi / 180.0;
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, 0.0);
        cairo_arc(cr, 0.0, 0.0, 1.0, a0, a0 + k_pi / 2.0);
        cairo_close_path(cr);
        Color c = Color::Hex(k_segments[static_cast<std::size_t>(i)]);
        // All four sectors use one highlight point, given in ball coordinates, so the light falls
        // across the ball as a whole and not anew in each sector.
        detail::FillRadial(cr, detail::Shade(c, 0.25), c, -0.3, -0.35, 1.3);
        cairo_new_path(cr);
    }
    // Seams between the segments and a star on the pole.
    for (int i = 0; i < 4; ++i)
    {
        double a = (-45.0 + 90.0 * i) * k_pi / 180.0;
        cairo_move_to(cr, 0.0, 0.0);
        cairo_line_to(cr, std::cos(a), std::sin(a));
    }
    detail::SetColour(cr, k_offWhite);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    detail::StarPath(cr, 0.0, 0.0, 0.3, 0.13, 5, 0.0);
    detail::SetColour(cr, k_offWhite);
    // Keeps the star's path for the outline stroked next.
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.7);
    cairo_new_path(cr);
    FinishRound(cr, lw);
}

void PaintBeach(cairo_t* cr, double lw)
{
    static constexpr std::array<std::uint32_t, 6> k_stripes{0xf6a5c0, 0xfde38e, 0xa6e3c8,
                                                            0x9fcdf5, 0xfbc49a, 0xc9b5f0};
    // The pole where the stripes meet, set up and to the left of the centre so that the ball seems
    // turned towards the viewer.
    const double px = -0.3;
    const double py = -0.38;
    cairo_save(cr);
    detail::CirclePath(cr, 0.0, 0.0, 1.0);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i)
    {
        double a0 = (-100.0 + 60.0 * i) * k_pi / 180.0;
        double a1 = a0 + k_pi / 3.0;
        // Each gore bows a little, as meridians do on a sphere seen off its axis.
        auto edge = [&](double a, double bow)
        {
            // The outer end lies at 1.2, beyond the clip circle, so the gore's outer border never
            // shows. The control point is the middle of the line from pole to end, pushed sideways
            // by bow: for an angle of 0 it is (0.45, -0.19 + 0.12) = (0.45, -0.07).
            double ex = 1.2 * std::cos(a);
            double ey = 1.2 * std::sin(a);
            double mx = (px + ex) * 0.5 - std::sin(a) * bow;
            double my = (py + ey) * 0.5 + std::cos(a) * bow;
            return std::array<double, 4>{mx, my, ex, ey};
        };
        auto e0 = edge(a0, 0.12);
        auto e1 = edge(a1, 0.12);
        // Goes from the pole out along one edge, round the arc and back along the other. The next
        // gore starts at this one's end angle with the same bow, so neighbours share a curve and
        // leave no gap.
        cairo_new_path(cr);
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, e0[0], e0[1], e0[0], e0[1], e0[2], e0[3]);
        cairo_arc(cr, 0.0, 0.0, 1.2, a0, a1);
        cairo_curve_to(cr, e1[0], e1[1], e1[0], e1[1], px, py);
        cairo_close_path(cr);
        Color c = Color::Hex(k_stripes[static_cast<std::size_t>(i)]);
        detail::SetColour(cr, c);
        cairo_fill_preserve(cr);
        detail::SetColour(cr, detail::Shade(c, -0.3), 0.6f);
        cairo_set_line_width(cr, lw * 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    detail::CirclePath(cr, px, py, 0.15);
    detail::SetColour(cr, k_offWhite);
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.7);
    cairo_new_path(cr);
    FinishRound(cr, lw);
}

// Does not use FinishRound, whose shading and outline are full circles of radius 1, while this
// ball is an ellipse only 0.62 high. It therefore brings its own glint and outline.
void PaintRugby(cairo_t* cr, double lw)
{
    const double ry = 0.62;
    const Color leather = Color::Hex(0xa5612f);
    detail::EllipsePath(cr, 0.0, 0.0, 1.0, ry);
    detail::FillRadial(cr, detail::Shade(leather, 0.25), detail::Shade(leather, -0.3), -0.3, -0.25, 1.2);
    cairo_save(cr);
    cairo_clip(cr);
    // Seams from tip to tip.
    for (double k : {-0.45, 0.45})
    {
        // Both control points share one height, so the curve reaches three quarters of it: 0.45 *
        // 0.62 * 1.3 * 0.75 is about 0.27 above and below the middle. The laces are placed by hand
        // to match the upper seam, so move them along with it.
        cairo_move_to(cr, -0.98, 0.0);
        cairo_curve_to(cr, -0.5, k * ry * 1.3, 0.5, k * ry * 1.3, 0.98, 0.0);
    }
    detail::SetColour(cr, detail::Shade(leather, -0.45), 0.7f);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Laces along the top seam.
    cairo_move_to(cr, -0.36, -0.27);
    cairo_curve_to(cr, -0.15, -0.31, 0.15, -0.31, 0.36, -0.27);
    for (int i = 0; i < 5; ++i)
    {
        double x = -0.28 + i * 0.14;
        cairo_move_to(cr, x, -0.38);
        cairo_line_to(cr, x, -0.2);
    }
    // One path is stroked twice, dark at 2 lw and then light at 1 lw, which leaves a dark border
    // of half lw on each side of the laces.
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, lw * 2.0);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, k_offWhite);
    cairo_set_line_width(cr, lw * 1.0);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, -0.4, -0.3);
    cairo_rotate(cr, -0.25);
    detail::EllipsePath(cr, 0.0, 0.0, 0.25, 0.07);
    detail::SetColour(cr, k_highlightColour, 0.6f);
    cairo_fill(cr);
    cairo_restore(cr);
    detail::EllipsePath(cr, 0.0, 0.0, 1.0, ry);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

} // namespace

namespace detail
{

// Draws in unit-circle coordinates and needs two things from the caller: an empty path, since it
// begins by appending, and a clip to the ball, since the outer pentagons reach to about 1.12.
// Calling cairo_clip with the ball's circle just before gives both.
void DrawBallPatches(cairo_t* cr, Color patch, double lw)
{
    const double rot = -8.0;
    const double inner = 0.36;
    const double outerDist = 0.97;
    const double outerR = 0.34;
    const double squash = 0.55;
    // Seams first, thin and soft, so the patches sit on top of them.
    for (int k = 0; k < 5; ++k)
    {
        // The five directions of the centre pentagon's corners, from -98 degrees in steps of 72.
        // Seams run out along them to 0.8, just under the outer patches, whose inner corners lie
        // at 0.97 - 0.34 * 0.55 = 0.78.
        double a = (rot - 90.0 + 72.0 * k) * k_pi / 180.0;
        double mid = a + 36.0 * k_pi / 180.0;
        cairo_move_to(cr, inner * std::cos(a), inner * std::sin(a));
        cairo_line_to(cr, 0.8 * std::cos(a), 0.8 * std::sin(a));
        cairo_move_to(cr, 0.62 * std::cos(mid), 0.62 * std::sin(mid));
        cairo_line_to(cr, 1.0 * std::cos(mid), 1.0 * std::sin(mid));
    }
    SetColour(cr, Shade(patch, 0.25), 0.55f);
    cairo_set_line_width(cr, lw * 0.55);
    cairo_stroke(cr);

    PolygonAt(cr, 0.0, 0.0, inner, 5, rot - 90.0);
    for (int k = 0; k < 5; ++k)
    {
        double a = (rot - 90.0 + 72.0 * k);
        double ar = a * k_pi / 180.0;
        // Restoring the matrix does not drop the path, whose points were transformed when added.
        // All six pentagons thus end up in one path, and the fill below shades them with one
        // gradient across the ball.
        cairo_save(cr);
        cairo_translate(cr, outerDist * std::cos(ar), outerDist * std::sin(ar));
        // Turns the x axis outwards, so the squash shortens the patch only along the radius, as a
        // sphere foreshortens near its rim. The start angle of 180 points a corner at the centre.
        cairo_rotate(cr, ar);
        cairo_scale(cr, squash, 1.0);
        PolygonAt(cr, 0.0, 0.0, outerR, 5, 180.0);
        cairo_restore(cr);
    }
    FillRadial(cr, Shade(patch, 0.2), patch, -0.2, -0.25, 1.2);
    SetColour(cr, k_outlineColour, 0.6f);
    cairo_set_line_width(cr, lw * 0.5);
    cairo_stroke(cr);
}

} // namespace detail

// PaintBall scales by this same value, so callers can match the picture to a ball of a wanted
// size. At 64 px the beach ball has a radius of 30.4 px and the others 28.16 px.
float BallRadiusFraction(BallKind kind)
{
    return kind == BallKind::Beach ? 0.475f : 0.44f;
}

Image PaintBall(BallKind kind, int sizePx)
{
    detail::CheckEdge("PaintBall", "sizePx", sizePx);
    // Guards the switch below, which has no default: a value outside the enum would otherwise give
    // an empty picture without an error.
    detail::CheckIndex("PaintBall", "kind", static_cast<int>(kind), k_ballKindCount);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double radius = sizePx * BallRadiusFraction(kind);
    cairo_translate(cr, sizePx * 0.5, sizePx * 0.5);
    cairo_scale(cr, radius, radius);
    // Line widths go through the scale too, so the pixel width is divided by the radius here to
    // come out right when stroked.
    const double lw = detail::OutlineWidth(sizePx * 1.6) / radius;
    switch (kind)
    {
    case BallKind::Normal:
        PaintNormal(cr, lw);
        break;
    case BallKind::Clown:
        PaintClown(cr, lw);
        break;
    case BallKind::Beach:
        PaintBeach(cr, lw);
        break;
    case BallKind::Rugby:
        PaintRugby(cr, lw);
        break;
    case BallKind::Golden:
        PaintGolden(cr, lw);
        break;
    case BallKind::Night:
        PaintNight(cr, lw);
        break;
    }
    return canvas.Finish();
}

} // namespace engine::art
