/*
 * Supplies the painters with argument checks, a cairo surface and context to draw on, and helpers
 * for colours, paths and fills. The path helpers add to the context's current path, while the fill
 * and outline helpers keep that path, so a caller must clear it with cairo_new_path before
 * starting an unrelated shape. Colour and fill helpers also leave their source set on the context.
 * When drawing is done, the pixels are copied out of cairo's surface into an Image that outlives
 * the Canvas.
 */
#include "engine/art/detail/Canvas.h"

#include "engine/art/Palette.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::art::detail
{

void CheckEdge(std::string_view who, std::string_view what, int value)
{
    if (value < 1 || value > k_maxEdgePx)
    {
        throw std::invalid_argument(std::string(who) + ": " + std::string(what) + " is " +
                                    std::to_string(value) + " px; give 1 to " + std::to_string(k_maxEdgePx) +
                                    " px");
    }
}

void CheckRange(std::string_view who, std::string_view what, double value, double lo, double hi)
{
    // Written so that NaN fails too.
    if (!(value >= lo && value <= hi))
    {
        // Trims std::to_string's six decimals for the message: "64.000000" becomes "64." and then
        // "64", and "0.850000" becomes "0.85". The decimal point stops the trimming, so 100 keeps
        // its own zeros.
        auto text = [](double v)
        {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.')
            {
                s.pop_back();
            }
            return s;
        };
        throw std::invalid_argument(std::string(who) + ": " + std::string(what) + " is " + text(value) +
                                    "; give " + text(lo) + " to " + text(hi));
    }
}

void CheckIndex(std::string_view who, std::string_view what, int value, int count)
{
    if (value < 0 || value >= count)
    {
        throw std::invalid_argument(std::string(who) + ": " + std::string(what) + " is " +
                                    std::to_string(value) + "; give 0 to " + std::to_string(count - 1));
    }
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for. That surface is released here because the destructor does not run when a
    // constructor throws.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(m_surface);
        throw std::runtime_error("art canvas: cairo could not create a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " surface");
    }
    // The context takes its own reference to the surface; the Canvas still holds the first one, so
    // the destructor releases both.
    m_cr = cairo_create(m_surface);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

Image Canvas::Finish()
{
    return ImageFromSurface(m_surface);
}

Image ImageFromSurface(cairo_surface_t* surface)
{
    // Cairo may still hold pending drawing; flushing writes it out before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image image(width, height);
    // Without pixel data, the image is returned as constructed.
    if (data == nullptr)
    {
        return image;
    }
    for (int y = 0; y < height; ++y)
    {
        // The stride counts bytes and the image index counts pixels, so the two offsets differ.
        // Pixels are copied unconverted and therefore stay in cairo's form: native-endian 32-bit
        // ARGB with colour premultiplied by alpha.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * width],
                    data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    return image;
}

void FlipHorizontal(Image& image)
{
    for (int y = 0; y < image.height; ++y)
    {
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::reverse(row, row + image.width);
    }
}

void SetColour(cairo_t* cr, Color c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void SetColour(cairo_t* cr, Color c, float alpha)
{
    // `alpha` scales the colour's own alpha: 0.5 with 0.25 gives 0.125.
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

Color Shade(Color c, float amount)
{
    if (amount >= 0.0f)
    {
        // The target takes the alpha of `c`, so shading changes the hue and lightness but not the
        // opacity. Amounts beyond 1 in either direction are clamped.
        return Color::Lerp(c, k_highlightColour.WithAlpha(c.a), std::min(amount, 1.0f));
    }
    // Darken by scaling towards the outline hue so shadows stay a little cool, never black.
    Color dark = k_outlineColour.WithAlpha(c.a);
    return Color::Lerp(c, dark, std::min(-amount, 1.0f));
}

void CirclePath(cairo_t* cr, double cx, double cy, double r)
{
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * M_PI);
    cairo_close_path(cr);
}

// Scales a unit circle. The path keeps its shape after the restore, and restoring before any
// stroke keeps the line width even all round. Neither radius may be zero: cairo rejects such a
// scale and puts the context in an error state.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: 100 x 40
    // with radius 30 uses 20.
    r = std::max(0.0, std::min(r, std::min(w, h) * 0.5));
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right corner, and cairo joins each to the next with a
    // straight side.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg)
{
    cairo_new_sub_path(cr);
    // Angle 0 points right and y grows downwards, so -90 degrees puts the first tip at the top.
    // Five points give ten vertices 36 degrees apart, alternating between outer and inner radius.
    double start = (rotationDeg - 90.0) * M_PI / 180.0;
    for (int i = 0; i < points * 2; ++i)
    {
        double r = (i % 2 == 0) ? outer : inner;
        double a = start + M_PI * i / points;
        double x = cx + r * std::cos(a);
        double y = cy + r * std::sin(a);
        if (i == 0)
        {
            cairo_move_to(cr, x, y);
        }
        else
        {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, Color top, Color bottom, double y0, double y1)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context keeps the gradient as its source until
    // another is set. Areas above y0 or below y1 take the nearer end colour.
    cairo_pattern_destroy(pattern);
}

// Beyond `r` the fill continues in the `outer` colour. The path is kept, as in FillVertical.
void FillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double r)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

// The line is centred on the path, half inside and half outside. Source colour and line width stay
// changed afterwards.
void StrokeOutline(cairo_t* cr, double width)
{
    SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

double OutlineWidth(double sizePx)
{
    // 128 px (a head at 720p) gives about 2.8 px; tiny pictures keep a visible line.
    return std::max(1.0, sizePx * 0.022);
}

} // namespace engine::art::detail
