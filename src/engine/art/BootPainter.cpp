/*
 * Draws a low-cut boot side-on in a fixed 100 x 100 unit space and renders it at a requested pixel
 * size. PaintBoot checks the size, makes the canvas and scales the cairo context, then DrawBoot
 * lays the parts from back to front: studs, upper with stripe and collar, laces, sole. Later parts
 * hide raw edges of earlier ones, so the painting order is part of the picture.
 */
#include "engine/art/BootPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"
#include "engine/art/detail/Shapes.h"

#include <cairo.h>
#include <cmath>

namespace engine::art
{
namespace detail
{

void DrawBoot(cairo_t* cr, Color main, Color stripe, double lw)
{
    const Color sole = Color::Hex(0x3a3d4c);
    // Studs first: the sole's outline then sits over their tops.
    for (double x : {17.0, 35.0, 65.0, 85.0})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 5.0, 72.0);
        cairo_line_to(cr, x + 5.0, 72.0);
        cairo_line_to(cr, x + 3.2, 82.0);
        cairo_line_to(cr, x - 3.2, 82.0);
        cairo_close_path(cr);
        FillVertical(cr, k_offWhite, Shade(k_offWhite, -0.18), 72.0, 82.0);
        StrokeOutline(cr, lw * 0.85);
    }
    cairo_new_path(cr);

    // The upper of a low-cut boot: collar, heel, flat bottom, long round toe, instep.
    auto upper = [cr]()
    {
        // Built twice: the first copy is used up as the clip for the stripe, collar and gloss, the
        // second is outlined once that clip is gone.
        cairo_new_path(cr);
        cairo_move_to(cr, 50.0, 31.0);
        cairo_curve_to(cr, 62.0, 25.0, 80.0, 22.0, 91.0, 24.0);
        cairo_curve_to(cr, 97.0, 36.0, 98.0, 54.0, 95.5, 69.0);
        cairo_line_to(cr, 10.0, 69.0);
        cairo_curve_to(cr, 1.5, 69.0, 0.5, 57.0, 9.0, 54.0);
        cairo_curve_to(cr, 22.0, 50.0, 36.0, 46.0, 44.0, 38.0);
        cairo_curve_to(cr, 46.0, 35.5, 48.0, 33.0, 50.0, 31.0);
        cairo_close_path(cr);
    };
    upper();
    FillVertical(cr, Shade(main, 0.22), Shade(main, -0.22), 22.0, 69.0);
    cairo_save(cr);
    cairo_clip(cr);
    // Stripe sweeping from the heel down towards the toe.
    cairo_new_path(cr);
    cairo_move_to(cr, 100.0, 40.0);
    cairo_curve_to(cr, 76.0, 45.0, 46.0, 55.0, 14.0, 58.0);
    cairo_line_to(cr, 14.0, 65.0);
    cairo_curve_to(cr, 46.0, 63.0, 76.0, 54.0, 100.0, 51.0);
    cairo_close_path(cr);
    FillVertical(cr, Shade(stripe, 0.15), Shade(stripe, -0.15), 40.0, 65.0);
    StrokeOutline(cr, lw * 0.6);
    // Padded collar and heel counter.
    cairo_new_path(cr);
    cairo_move_to(cr, 50.0, 31.0);
    cairo_curve_to(cr, 62.0, 25.0, 80.0, 22.0, 91.0, 24.0);
    SetColour(cr, Shade(main, -0.35));
    // The stroke is centred on the upper's edge, so the clip hides its outer half and about 3 of
    // the 6 units show.
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
    // Gloss on the toe.
    cairo_save(cr);
    cairo_translate(cr, 16.0, 57.0);
    cairo_rotate(cr, -0.22);
    EllipsePath(cr, 0.0, 0.0, 8.0, 2.4);
    SetColour(cr, k_highlightColour, 0.55f);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    upper();
    StrokeOutline(cr, lw);
    cairo_new_path(cr);

    // Laces across the instep, outlined.
    for (int i = 0; i < 3; ++i)
    {
        double x = 27.0 + i * 7.0;
        double y = 49.5 - i * 4.6;
        cairo_move_to(cr, x - 2.0, y - 4.5);
        cairo_line_to(cr, x + 3.0, y + 2.5);
    }
    SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, 3.0 + lw);
    // The wider stroke keeps the path for the white one on top, leaving a dark rim of lw / 2 on
    // either side.
    cairo_stroke_preserve(cr);
    SetColour(cr, k_offWhite);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);

    // Sole.
    RoundedRectPath(cr, 4.0, 66.0, 94.0, 8.0, 4.0);
    // Spans y 66 to 74, which covers the upper's flat bottom at 69 and the stud tops at 72.
    FillVertical(cr, Shade(sole, 0.15), sole, 66.0, 74.0);
    StrokeOutline(cr, lw);
    cairo_new_path(cr);
}

} // namespace detail

Image PaintBoot(Color main, Color stripe, int sizePx)
{
    detail::CheckEdge("PaintBoot", "sizePx", sizePx);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double scale = sizePx / 100.0;
    cairo_scale(cr, scale, scale);
    // OutlineWidth works in pixels, and dividing by the scale turns its result into units: at 200
    // px the scale is 2, so the result is halved.
    detail::DrawBoot(cr, main, stripe, detail::OutlineWidth(sizePx * 1.2) / scale);
    return canvas.Finish();
}

} // namespace engine::art
