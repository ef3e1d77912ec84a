/*
 * Composes the icon on one square canvas from back to front: the badge, then the head, then the
 * ball. Every position and size is a fraction of the edge length, so one layout serves all sizes.
 * The head and the ball come from their own painters as finished images, and Stamp copies each
 * into a temporary cairo surface to draw it.
 */
#include "engine/art/AppIconPainter.h"

#include "engine/art/BallPainter.h"
#include "engine/art/HeadPainter.h"
#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::art
{
namespace
{
/// Below this the head and the ball blur into one blob.
constexpr int k_minIconPx = 8;
const Color k_grassLight = Color::Hex(0x5fbf4a);
const Color k_grassDark = Color::Hex(0x2f8a3a);

/// Paints `image` (premultiplied ARGB32) at (x, y) scaled to `edge` pixels.
void Stamp(cairo_t* cr, const Image& image, double x, double y, double edge)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    // Cairo asks for a flush before its pixels are touched directly, and for the matching
    // mark_dirty afterwards, so that it does not go on using stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < image.height; ++row)
    {
        // Copied row by row because cairo chooses the stride, which may be wider than the image's
        // packed rows of 4 bytes a pixel.
        std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride, &image.pixels[row * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The scale maps the image's own size to the wanted edge, so the result fits even if the two
    // differ. The save and restore around it keep the shift and scale from reaching later drawing.
    cairo_scale(cr, edge / image.width, edge / image.height);
    cairo_set_source_surface(cr, surface, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}
} // namespace

Image PaintAppIcon(int sizePx)
{
    if (sizePx < k_minIconPx || sizePx > detail::k_maxEdgePx)
    {
        throw std::invalid_argument("PaintAppIcon: size must be " + std::to_string(k_minIconPx) + " to " +
                                    std::to_string(detail::k_maxEdgePx) + " px, got " +
                                    std::to_string(sizePx));
    }
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double s = sizePx;
    // The line width follows the size but stays at one pixel or more: 256 px gives about 5.33,
    // while 48 px and below give 1.
    const double lw = std::max(1.0, s / 48.0);

    // Badge: grass with a lighter stripe and the chalk centre line.
    const double inset = lw;
    detail::RoundedRectPath(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
    detail::FillVertical(cr, k_grassLight, k_grassDark, 0.0, s);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, s * 0.33, 0.0, s * 0.34, s);
    detail::SetColour(cr, k_highlightColour, 0.12f);
    cairo_fill(cr);
    cairo_rectangle(cr, s * 0.485, s * 0.08, s * 0.03, s * 0.84);
    detail::SetColour(cr, k_offWhite, 0.55f);
    cairo_fill(cr);
    cairo_restore(cr);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);

    // A grinning head that looks at the ball, and the ball low on the right.
    HeadLook look;
    look.hair = HairStyle::Spiky;
    look.hairColour = 3;
    look.skinTone = 2;
    // The size is cut to whole pixels: a 64 px icon gets a head of 49 px and a ball of 26 px, and
    // the smallest, 8 px, gets 6 and 3.
    const int headPx = std::max(4, static_cast<int>(s * 0.78));
    Stamp(cr, PaintHead(look, headPx, false, {1.0f, -0.6f}), s * 0.03, s * 0.02, headPx);
    const int ballPx = std::max(3, static_cast<int>(s * 0.42));
    // Stamped last, so the ball covers the head where the two overlap, from about 0.56 to 0.81 of
    // the width.
    Stamp(cr, PaintBall(BallKind::Normal, ballPx), s * 0.56, s * 0.54, ballPx);
    return canvas.Finish();
}

} // namespace engine::art
