/*
 * Draws the ground seen from the side: striped grass, chalk lines and goals. The painters check
 * their sizes, then paint onto a Canvas from back to front, so later shapes cover earlier ones.
 * PaintPitch and PaintPitchMarkings share DrawMarkings, which makes the lines of two pictures of
 * equal size fall on the same pixels.
 */
#include "engine/art/PitchPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace engine::art
{
namespace
{

void DrawMarkings(cairo_t* cr, double w, double h)
{
    // Lines and positions are shares of the height: at h = 200 the line is 6 px wide and the far
    // touchline lies at y = 20.
    const double line = std::max(1.5, h * 0.03);
    const double top = h * 0.1;
    detail::SetColour(cr, k_offWhite, 0.85f);
    cairo_set_line_width(cr, line);
    cairo_move_to(cr, 0.0, top);
    cairo_line_to(cr, w, top);
    cairo_move_to(cr, w * 0.5, top);
    cairo_line_to(cr, w * 0.5, h);
    cairo_stroke(cr);
    // The centre circle lies flat on the grass, so it shows as a wide, low ellipse.
    double cy = (top + h) * 0.5 + h * 0.05;
    // At 1200 x 200 the circle has cy = 120, ry = 75.6 and rx = min(144, 241.9) = 144, so its
    // lower edge at 195.6 stays in the picture. The 3.2 * ry limit takes over on very wide
    // pictures.
    double ry = (h - top) * 0.42;
    double rx = std::min(w * 0.12, ry * 3.2);
    detail::EllipsePath(cr, w * 0.5, cy, rx, ry);
    cairo_stroke(cr);
    detail::EllipsePath(cr, w * 0.5, cy, line * 1.4, line * 0.9);
    cairo_fill(cr);
}

} // namespace

Image PaintPitch(int widthPx, int heightPx, const PitchLook& look)
{
    detail::CheckEdge("PaintPitch", "widthPx", widthPx);
    detail::CheckEdge("PaintPitch", "heightPx", heightPx);
    detail::CheckRange("PaintPitch", "PitchLook.stripeCount", look.stripeCount, 1, 64);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    const double stripe = w / look.stripeCount;
    for (int i = 0; i < look.stripeCount; ++i)
    {
        // Stripes lean away from the centre a little, as a plane seen in perspective does.
        // The outer stripes run past the edges so their lean leaves no gap in the corners.
        double x0 = i == 0 ? -w : i * stripe;
        double x1 = i + 1 == look.stripeCount ? 2.0 * w : (i + 1) * stripe;
        // At w = 1200 with 12 stripes the edge at x = 100 gets a lean of -30, so it runs from 130
        // at the top to 70 at the bottom. The neighbouring stripe computes the same edge by the
        // same formula, which keeps the two flush.
        double lean0 = i == 0 ? 0.0 : (x0 - w * 0.5) * 0.06;
        double lean1 = i + 1 == look.stripeCount ? 0.0 : (x1 - w * 0.5) * 0.06;
        cairo_move_to(cr, x0 - lean0, 0.0);
        cairo_line_to(cr, x1 - lean1, 0.0);
        cairo_line_to(cr, x1 + lean1, h);
        cairo_line_to(cr, x0 + lean0, h);
        cairo_close_path(cr);
        detail::SetColour(cr, i % 2 == 0 ? look.light : look.dark);
        cairo_fill(cr);
    }
    // Blades of grass for texture, a few per stripe.
    detail::Rng rng(0x67726173ull + static_cast<std::uint64_t>(widthPx) * 31 + heightPx);
    // One blade per 90 pixels, so 1200 x 200 gets 2666; the cap bounds the work from 1.8 million
    // pixels on.
    const int blades = std::min(20000, widthPx * heightPx / 90);
    cairo_set_line_width(cr, std::max(0.8, h * 0.008));
    // Dark blades first, then light ones, each pass stroked as a single path so that crossing
    // blades of one colour do not add up their alpha.
    for (int pass = 0; pass < 2; ++pass)
    {
        detail::SetColour(cr, pass == 0 ? detail::Shade(look.dark, -0.25) : detail::Shade(look.light, 0.3),
                          0.22f);
        for (int i = 0; i < blades / 2; ++i)
        {
            double x = rng.Range(0.0, w);
            double y = rng.Range(0.0, h);
            // Blades grow towards the viewer: at h = 200 from 3 px at the far edge to 8 px at the
            // near one.
            double len = h * (0.015 + 0.025 * y / h);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(-0.4, 0.4) * len, y - len);
        }
        cairo_stroke(cr);
    }
    // Far side in a little shade, near side a little lit.
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    detail::FillVertical(cr, k_outlineColour.WithAlpha(0.22f), k_highlightColour.WithAlpha(0.06f), 0.0, h);
    cairo_new_path(cr);
    // Chalk goes on after the shading, so the far line is not darkened by it.
    if (look.markings)
    {
        DrawMarkings(cr, w, h);
    }
    return canvas.Finish();
}

Image PaintPitchMarkings(int widthPx, int heightPx)
{
    detail::CheckEdge("PaintPitchMarkings", "widthPx", widthPx);
    detail::CheckEdge("PaintPitchMarkings", "heightPx", heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    DrawMarkings(canvas.Cr(), widthPx, heightPx);
    return canvas.Finish();
}

Image PaintGoal(int widthPx, int heightPx, bool facingRight)
{
    detail::CheckEdge("PaintGoal", "widthPx", widthPx);
    detail::CheckEdge("PaintGoal", "heightPx", heightPx);
    // Only the right-facing goal has drawing code; the other is that picture flipped. The
    // recursion passes true and so goes one level deep.
    if (!facingRight)
    {
        Image image = PaintGoal(widthPx, heightPx, true);
        detail::FlipHorizontal(image);
        return image;
    }
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    const double lw = detail::OutlineWidth(std::min(w, h) * 1.2);
    const double t = std::max(3.0, std::min(w, h) * 0.085);
    // An outline straddles its path, so everything is inset by half its width to keep it in the
    // picture.
    const double m = lw * 0.5;
    const double postX = w - m - t;
    const double barY = m;
    const double backTop = m + t * 0.4;
    // On a narrow picture the foot of the net stays at least a bar's thickness behind the post.
    const double backBottom = std::min(w * 0.3, postX - t);

    // Net: a light diagonal mesh between the back line and the post.
    cairo_new_path(cr);
    cairo_move_to(cr, backTop, barY + t * 0.5);
    cairo_line_to(cr, postX + t * 0.5, barY + t * 0.5);
    cairo_line_to(cr, postX + t * 0.5, h);
    cairo_line_to(cr, backBottom, h);
    cairo_close_path(cr);
    detail::FillVertical(cr, k_highlightColour.WithAlpha(0.12f), k_outlineColour.WithAlpha(0.12f), 0.0, h);
    cairo_save(cr);
    // The clip takes the net's outline as its path, so it relies on FillVertical leaving that path
    // in place. It confines the mesh until cairo_restore.
    cairo_clip(cr);
    cairo_new_path(cr);
    const double cell = std::max(5.0, h / 15.0);
    // Each diagonal is h wide, so they start at -h to fill the left corners as well.
    for (double d = -h; d < w + h; d += cell)
    {
        cairo_move_to(cr, d, 0.0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0.0);
    }
    detail::SetColour(cr, k_outlineColour, 0.25f);
    cairo_set_line_width(cr, std::max(1.6, t * 0.3));
    // The same mesh is stroked twice, a wide dark line under a narrow light one, which gives every
    // strand a faint edge.
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, k_offWhite, 0.8f);
    cairo_set_line_width(cr, std::max(0.9, t * 0.16));
    cairo_stroke(cr);
    cairo_restore(cr);

    // Back support and ground bar, lighter and thinner than the frame.
    const Color support = Color::Hex(0xc9ced8);
    cairo_move_to(cr, backTop, barY + t * 0.5);
    cairo_line_to(cr, backBottom, h - t * 0.25);
    cairo_line_to(cr, postX, h - t * 0.25);
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, t * 0.45 + lw);
    cairo_stroke_preserve(cr);
    detail::SetColour(cr, support);
    cairo_set_line_width(cr, t * 0.45);
    cairo_stroke(cr);

    // Crossbar, then the post over its end.
    detail::RoundedRectPath(cr, m, barY, w - 2.0 * m, t, t * 0.5);
    detail::FillVertical(cr, k_highlightColour, Color::Hex(0xd3d7e0), barY, barY + t);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    // The post is made to end t below the picture, so its lower rounded corners are cut off and it
    // stands flat on the ground.
    detail::RoundedRectPath(cr, postX, barY, t, h - barY + t, t * 0.5);
    cairo_pattern_t* across = cairo_pattern_create_linear(postX, 0.0, postX + t, 0.0);
    cairo_pattern_add_color_stop_rgb(across, 0.0, 0.83, 0.85, 0.89);
    cairo_pattern_add_color_stop_rgb(across, 0.4, k_highlightColour.r, k_highlightColour.g,
                                     k_highlightColour.b);
    cairo_pattern_add_color_stop_rgb(across, 1.0, 0.78, 0.8, 0.85);
    cairo_set_source(cr, across);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so ours can go right after the fill.
    cairo_pattern_destroy(across);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    return canvas.Finish();
}

} // namespace engine::art
