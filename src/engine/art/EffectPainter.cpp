/*
 * Paints small effect pictures with cairo: weather and spark particles, an oval shadow and a
 * forked lightning strike. Each public function checks its arguments, draws on its own canvas and
 * returns that canvas finished. The round fades share RadialFade, which the shadow reuses under a
 * stretched coordinate system. Lightning is built in two stages: Zigzag turns two end points into
 * a jagged line using the seeded generator, and StrokeBolt paints such a line as layered glow and
 * core.
 */
#include "engine/art/EffectPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <vector>

namespace engine::art
{
namespace
{
constexpr double k_pi = 3.14159265358979323846;

void RadialFade(cairo_t* cr, Color c, double cx, double cy, double r, double coreAlpha)
{
    // The four stops bend the fade: a core alpha of 1.0 falls to 0.75 at 35% of the radius, 0.25
    // at 70% and 0 at the rim, so no hard edge shows.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, coreAlpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, coreAlpha * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, coreAlpha * 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    detail::CirclePath(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

struct Point
{
    double x;
    double y;
};

// A zigzag from `from` to `to`, each step pushed sideways by up to `jag` of the distance.
std::vector<Point> Zigzag(Point from, Point to, int steps, double jag, detail::Rng& rng)
{
    // Gives steps + 1 points, with both ends exact and just the inner ones moved, so a line meets
    // what it starts from.
    std::vector<Point> points{from};
    double dx = to.x - from.x;
    double dy = to.y - from.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Unit normal to the line; when both ends coincide it stays zero, which avoids dividing by
    // zero.
    double nx = len > 0.0 ? -dy / len : 0.0;
    double ny = len > 0.0 ? dx / len : 0.0;
    for (int i = 1; i < steps; ++i)
    {
        double t = static_cast<double>(i) / steps;
        double side = rng.Range(-1.0, 1.0) * jag * len;
        points.push_back({from.x + dx * t + nx * side, from.y + dy * t + ny * side});
    }
    points.push_back(to);
    return points;
}

// Needs at least one point, as points[0] is read unchecked. The path is rebuilt before each pass
// because cairo_stroke clears it. The passes narrow from a faint halo to a bright core, so for a
// width of 10 they are 40, 16 and 7 wide.
void StrokeBolt(cairo_t* cr, const std::vector<Point>& points, double width)
{
    auto path = [&]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    path();
    detail::SetColour(cr, Color::Hex(0xffe85a, 0.3f));
    cairo_set_line_width(cr, width * 4.0);
    cairo_stroke(cr);
    path();
    detail::SetColour(cr, Color::Hex(0xffd83a));
    cairo_set_line_width(cr, width * 1.6);
    cairo_stroke(cr);
    path();
    detail::SetColour(cr, Color::Hex(0xfffbe6));
    cairo_set_line_width(cr, width * 0.7);
    cairo_stroke(cr);
}

} // namespace

Image PaintParticle(ParticleKind kind, int sizePx)
{
    detail::CheckEdge("PaintParticle", "sizePx", sizePx);
    // Turns away values outside the enum, which is why the switch below has no default case.
    detail::CheckIndex("PaintParticle", "kind", static_cast<int>(kind), k_particleKindCount);
    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double s = sizePx;
    const double c = s * 0.5;
    switch (kind)
    {
    case ParticleKind::SoftDot:
        RadialFade(cr, k_highlightColour, c, c, c, 1.0);
        break;
    case ParticleKind::Spark:
        RadialFade(cr, k_highlightColour, c, c, c * 0.55, 0.9);
        detail::StarPath(cr, c, c, c * 0.98, c * 0.12, 4, 0.0);
        detail::FillRadial(cr, k_highlightColour, k_highlightColour.WithAlpha(0.15f), c, c, c);
        cairo_new_path(cr);
        detail::StarPath(cr, c, c, c * 0.5, c * 0.08, 4, 45.0);
        detail::SetColour(cr, k_highlightColour, 0.7f);
        cairo_fill(cr);
        break;
    case ParticleKind::RainStreak:
    {
        double width = std::max(1.0, s * 0.09);
        cairo_move_to(cr, c, s * 0.05);
        cairo_line_to(cr, c, s * 0.95);
        cairo_pattern_t* p = cairo_pattern_create_linear(0.0, s * 0.05, 0.0, s * 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.0, 0.87, 0.92, 0.97, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 0.87, 0.92, 0.97, 0.85);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        break;
    }
    case ParticleKind::SnowFlake:
        RadialFade(cr, k_highlightColour, c, c, c * 0.7, 0.95);
        for (int i = 0; i < 6; ++i)
        {
            // Steps of 60 degrees. The six arms form one path and are stroked once, so their
            // overlap at the centre does not build up extra opacity.
            double a = k_pi * i / 3.0;
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, c + std::cos(a) * c * 0.92, c + std::sin(a) * c * 0.92);
        }
        detail::SetColour(cr, k_highlightColour, 0.8f);
        cairo_set_line_width(cr, std::max(1.0, s * 0.07));
        cairo_stroke(cr);
        break;
    case ParticleKind::Splash:
        // A crown of droplets thrown up and out from the bottom centre.
        for (int i = 0; i < 5; ++i)
        {
            // The angles run from 207 to 333 degrees, which with y down is the upper half; i = 2
            // gives 270, straight up.
            double a = k_pi * (1.15 + 0.175 * i);
            double r = s * (i % 2 == 0 ? 0.36 : 0.28);
            double x = c + std::cos(a) * r;
            double y = s * 0.85 + std::sin(a) * r;
            cairo_move_to(cr, c + std::cos(a) * s * 0.1, s * 0.85 + std::sin(a) * s * 0.1);
            cairo_line_to(cr, x, y);
            detail::SetColour(cr, Color::Hex(0xdde9f5, 0.7f));
            cairo_set_line_width(cr, std::max(1.0, s * 0.05));
            cairo_stroke(cr);
            detail::CirclePath(cr, x, y, std::max(0.8, s * 0.055));
            detail::SetColour(cr, Color::Hex(0xeef5fb, 0.95f));
            cairo_fill(cr);
        }
        detail::EllipsePath(cr, c, s * 0.87, s * 0.3, s * 0.06);
        detail::SetColour(cr, Color::Hex(0xdde9f5, 0.5f));
        cairo_fill(cr);
        break;
    }
    return canvas.Finish();
}

Image PaintDropShadow(int widthPx, int heightPx)
{
    detail::CheckEdge("PaintDropShadow", "widthPx", widthPx);
    detail::CheckEdge("PaintDropShadow", "heightPx", heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    // One unit becomes half the width and half the height, so a circle of radius 1 fills the
    // picture as an ellipse: 200 x 50 px scales by 100 and 25.
    cairo_translate(cr, widthPx * 0.5, heightPx * 0.5);
    cairo_scale(cr, widthPx * 0.5, heightPx * 0.5);
    RadialFade(cr, k_outlineColour, 0.0, 0.0, 1.0, 0.45);
    return canvas.Finish();
}

Image PaintLightningStrike(int widthPx, int heightPx, std::uint32_t seed)
{
    detail::CheckEdge("PaintLightningStrike", "widthPx", widthPx);
    detail::CheckEdge("PaintLightningStrike", "heightPx", heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    // Every random choice comes from this one generator, so adding, removing or moving a draw
    // changes the rest of the strike for existing seeds.
    detail::Rng rng(detail::HashMix(0x626f6c74ull, seed));
    const double width = std::max(1.5, std::min(w, h) * 0.05);
    const double margin = width * 2.0;
    std::vector<Point> main =
        Zigzag({w * rng.Range(0.4, 0.6), 0.0}, {w * rng.Range(0.35, 0.65), h}, 9, 0.06, rng);
    for (Point& p : main)
    {
        p.x = std::clamp(p.x, margin, w - margin);
    }
    int branches = 1 + rng.Below(2);
    for (int b = 0; b < branches; ++b)
    {
        // The main line has 10 points, and a branch leaves from one of indices 2 to 5, roughly 22%
        // to 56% of the way down.
        const Point& start = main[static_cast<std::size_t>(2 + rng.Below(4))];
        double dir = rng.Unit() < 0.5 ? -1.0 : 1.0;
        Point end{std::clamp(start.x + dir * w * rng.Range(0.2, 0.35), margin, w - margin),
                  std::min(h - margin, start.y + h * rng.Range(0.15, 0.3))};
        StrokeBolt(cr, Zigzag(start, end, 4, 0.12, rng), width * 0.6);
    }
    // Painted last so that it covers the roots of the branches.
    StrokeBolt(cr, main, width);
    return canvas.Finish();
}

} // namespace engine::art
