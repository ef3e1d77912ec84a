/*
 * Paints stadium backdrops, near stands, wall bands and cloth banners from small look structs,
 * whose presets are also made here. The painters check their arguments, open a Canvas and call the
 * Draw helpers from back to front, so the order of the calls decides what hides what. One seeded
 * Rng is passed by reference through those helpers, so equal arguments give equal pictures, and
 * one random draw more or less changes whatever is drawn from that Rng afterwards. StandsParams
 * lets DrawStands serve both the far stand of a StadiumLook and the near stands of a StandsLook.
 */
#include "engine/art/StadiumPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <vector>

// [SECTION] index: sky, skyline, floodlights, stands and crowd, wall band, presets, painters.
// Every size derives from the picture's height so that a wider picture shows more of the same
// stadium rather than a stretched one.

namespace engine::art
{
namespace
{
using detail::Rng;
using detail::Shade;

constexpr double k_pi = 3.14159265358979323846;
constexpr double k_wallTop = 1.0 - k_standsWallBandShare; // where the wall band starts
constexpr double k_horizon = 0.44;                        // skyline base, hidden behind the stands
// PaintStadiumSky, as fractions of the picture's height: the far stand's top, the lamp heads' top,
// and the reference heights that size the sky's objects and the far stand's rows.
constexpr double k_skyStandTop = 0.62;
constexpr double k_skyLampTop = 0.15;
// In a 720 px high picture the sun, clouds and lamps are sized as if it were 626 px high, the
// skyline as if 979 px and the far stand as if 360 px.
constexpr double k_skySkyScale = 0.87;
constexpr double k_skySkylineScale = 1.36;
constexpr double k_skyStandScale = 0.5;

Color Mix(Color a, Color b, float t)
{
    return Color::Lerp(a, b, t);
}

// [SECTION] Sky

struct SkyColours
{
    // The first three colours are the stops of the sky's gradient, with middle at 0.55 of the way
    // down to the horizon. The skyline colours belong to the far and near layer, and lit windows
    // appear on the near layer alone.
    Color top;
    Color middle;
    Color horizon;
    Color farSkyline;
    Color nearSkyline;
    Color windows;
    float windowsLit; // share of windows lit
};

// Night leaves the switch and takes the return at the end, which also means that a value outside
// the enum would get the night colours.
SkyColours SkyFor(SkyKind sky)
{
    switch (sky)
    {
    case SkyKind::Day:
        return {Color::Hex(0x3f9be6),
                Color::Hex(0x8fcaf2),
                Color::Hex(0xd6f0fc),
                Color::Hex(0xa9c2dc),
                Color::Hex(0x7f98b9),
                Color::Hex(0xdfeaf5),
                0.25f};
    case SkyKind::Dusk:
        return {Color::Hex(0x2b2a63),
                Color::Hex(0xa8487f),
                Color::Hex(0xffb36b),
                Color::Hex(0x9a5a86),
                Color::Hex(0x623f73),
                Color::Hex(0xffd27a),
                0.3f};
    case SkyKind::Night:
        break;
    }
    return {Color::Hex(0x080c24),
            Color::Hex(0x18205a),
            Color::Hex(0x2e3a7c),
            Color::Hex(0x1f2858),
            Color::Hex(0x141a40),
            Color::Hex(0xffe08a),
            0.4f};
}

// A cloud is a row of 4 to 6 overlapping circles centred on the line y, tallest in the middle:
// with size 40 and five puffs the middle radius is about 34 px and the end ones 18 px, before the
// jitter. The clip removes everything below y and so gives the flat underside. It reaches 2 * size
// to each side, while the puffs reach at most about 1.7 * size, so the ends are not cut.
void DrawCloud(cairo_t* cr, double x, double y, double size, Color colour, Rng& rng)
{
    cairo_save(cr);
    cairo_rectangle(cr, x - size * 2.0, y - size * 2.0, size * 4.0, size * 2.0);
    cairo_clip(cr);
    // At least 4 puffs, so the division by puffs - 1 below cannot be by zero.
    int puffs = 4 + rng.Below(3);
    for (int i = 0; i < puffs; ++i)
    {
        double t = static_cast<double>(i) / (puffs - 1);
        double px = x + (t - 0.5) * size * 2.4;
        double r = size * (0.45 + 0.4 * std::sin(k_pi * t)) * rng.Range(0.85, 1.1);
        detail::CirclePath(cr, px, y, r);
    }
    // All puffs are filled as one path; filled one by one, a translucent colour would show darker
    // where they overlap.
    detail::FillVertical(cr, colour, Shade(colour, -0.12), y - size, y);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The sky down to `horizon` (px), with sun or moon, clouds or stars; `scale` (px) sizes them.
void DrawSky(cairo_t* cr, SkyKind sky, double w, double h, double horizon, double scale, Rng& rng)
{
    const SkyColours c = SkyFor(sky);
    // The gradient ends at the horizon but the rectangle goes on to the bottom edge: cairo extends
    // a linear gradient with its last colour, so the part below is plain horizon colour.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, 0.0, 0.0, horizon);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, c.top.r, c.top.g, c.top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, c.middle.r, c.middle.g, c.middle.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, c.horizon.r, c.horizon.g, c.horizon.b);
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);

    if (sky == SkyKind::Night)
    {
        // The number of stars follows the area of sky: 1280 px wide with the horizon at 316.8 px
        // gives 368.
        int stars = static_cast<int>(w * horizon / 1100.0);
        for (int i = 0; i < stars; ++i)
        {
            double x = rng.Range(0.0, w);
            double y = rng.Range(0.0, horizon * 0.82);
            detail::CirclePath(cr, x, y, rng.Range(0.6, 1.6) * std::max(1.0, scale / 720.0));
            detail::SetColour(cr, k_highlightColour, static_cast<float>(rng.Range(0.35, 0.95)));
            cairo_fill(cr);
        }
        // A crescent moon.
        double mx = w * rng.Range(0.25, 0.45);
        double my = horizon * 0.23;
        double mr = scale * 0.045;
        cairo_save(cr);
        detail::CirclePath(cr, mx, my, mr * 2.2);
        detail::SetColour(cr, k_highlightColour, 0.08f);
        cairo_fill(cr);
        detail::CirclePath(cr, mx, my, mr);
        // The crescent comes from two circles. The clip is set to the moon's disc before the
        // second circle joins the path; the even-odd rule then fills what lies in just one of
        // them, and the clip drops the piece of the second that sticks out of the disc. Restoring
        // afterwards brings back both the clip and the fill rule.
        cairo_clip_preserve(cr);
        detail::CirclePath(cr, mx + mr * 0.45, my - mr * 0.2, mr * 0.85);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        detail::SetColour(cr, Color::Hex(0xf6f1d8));
        cairo_fill(cr);
        cairo_restore(cr);
        // Night ends here, without sun or clouds.
        return;
    }

    // The sun: high in the day, low and large at dusk.
    double sx = w * (sky == SkyKind::Day ? rng.Range(0.6, 0.85) : rng.Range(0.3, 0.7));
    // With the horizon at 316.8 px the sun stands at y = 73 by day and y = 215 at dusk; at a scale
    // of 720 its radius is 36 px and 61 px.
    double sy = sky == SkyKind::Day ? horizon * 0.23 : horizon * 0.68;
    double sr = sky == SkyKind::Day ? scale * 0.05 : scale * 0.085;
    Color sun = sky == SkyKind::Day ? Color::Hex(0xfff4b8) : Color::Hex(0xffd27a);
    detail::CirclePath(cr, sx, sy, sr * 3.0);
    detail::FillRadial(cr, sun.WithAlpha(0.45f), sun.WithAlpha(0.0f), sx, sy, sr * 3.0);
    cairo_new_path(cr);
    detail::CirclePath(cr, sx, sy, sr);
    detail::SetColour(cr, sun);
    cairo_fill(cr);

    Color cloud = sky == SkyKind::Day ? k_highlightColour.WithAlpha(0.92f) : Color::Hex(0xf7b3a4, 0.75f);
    // At 1280 px wide and a scale of 720 this is 2 + 3 = 5 clouds. Each is placed at random inside
    // its own slot of w / clouds, here 256 px, so they spread over the width instead of bunching
    // up.
    int clouds = 2 + static_cast<int>(w / (scale * 0.55));
    for (int i = 0; i < clouds; ++i)
    {
        double x = (i + rng.Range(0.1, 0.9)) * w / clouds;
        double y = horizon * rng.Range(0.18, 0.59);
        DrawCloud(cr, x, y, scale * rng.Range(0.035, 0.06), cloud, rng);
    }
}

// [SECTION] Skyline

void DrawWindows(cairo_t* cr, double x, double top, double bw, double base, double scale, const SkyColours& c,
                 Rng& rng)
{
    // Windows stand on a grid sized by the skyline, not by the building, so they match across a
    // layer: at a scale of 720 a cell is 13 px and the windows repeat every 18 px across and 21 px
    // down. The loop limits keep a margin to the walls, so a very small building gets none.
    double cell = scale * 0.018;
    for (double wy = top + cell; wy < base - cell; wy += cell * 1.6)
    {
        for (double wx = x + cell * 0.6; wx < x + bw - cell * 0.9; wx += cell * 1.4)
        {
            // One draw is spent on each grid place, lit or not; unlit places are simply left in
            // the building's colour.
            if (rng.Unit() < c.windowsLit)
            {
                cairo_rectangle(cr, wx, wy, cell * 0.7, cell * 0.8);
            }
        }
    }
    detail::SetColour(cr, c.windows, 0.75f);
    cairo_fill(cr);
}

// Sets buildings side by side from left to right, all standing on base. The far layer gets greater
// heights than the near one (for Towers 0.16 to 0.34 of h against 0.1 to 0.22), so its roofs show
// above the near layer painted over it.
void DrawCityLayer(cairo_t* cr, SkylineKind kind, double w, double h, double base, Color colour, bool near,
                   const SkyColours& c, Rng& rng)
{
    // Starting a little left of the edge lets the picture cut into the first building, so the row
    // does not begin flush with the border.
    double x = -rng.Range(0.0, h * 0.05);
    while (x < w)
    {
        double bw = 0.0;
        double bh = 0.0;
        if (kind == SkylineKind::Towers)
        {
            bw = h * rng.Range(0.05, 0.1);
            bh = h * (near ? rng.Range(0.1, 0.22) : rng.Range(0.16, 0.34));
        }
        else
        {
            bw = h * rng.Range(0.05, 0.13);
            bh = h * (near ? rng.Range(0.05, 0.13) : rng.Range(0.08, 0.2));
        }
        double top = base - bh;
        cairo_new_path(cr);
        // The same four values mean different roofs by kind. Towers get a pointed crown, a stepped
        // top, an antenna or a flat roof; City gets a flat roof for 0 and 1, an antenna for 2 and
        // a low box for 3.
        int roof = rng.Below(4);
        if (kind == SkylineKind::Towers && roof == 0)
        {
            // Pointed crown.
            cairo_move_to(cr, x, base);
            // With bw = 50 and top = 100 the shoulders lie at y = 120 and the tip at y = 85.
            cairo_line_to(cr, x, top + bw * 0.4);
            cairo_line_to(cr, x + bw * 0.5, top - bw * 0.3);
            cairo_line_to(cr, x + bw, top + bw * 0.4);
            cairo_line_to(cr, x + bw, base);
        }
        else if (kind == SkylineKind::Towers && roof == 1)
        {
            // Stepped top with a mast.
            cairo_rectangle(cr, x, top, bw, bh);
            cairo_rectangle(cr, x + bw * 0.2, top - bw * 0.25, bw * 0.6, bw * 0.3);
            // The mast spans 0.9 to 0.2 of bw above the roof, and the step below it reaches up to
            // 0.25, so the two overlap and no gap shows.
            cairo_rectangle(cr, x + bw * 0.47, top - bw * 0.9, bw * 0.06, bw * 0.7);
        }
        else
        {
            cairo_rectangle(cr, x, top, bw, bh);
            if (roof == 2)
            {
                cairo_rectangle(cr, x + bw * 0.6, top - h * 0.03, h * 0.004 + 1.0, h * 0.03);
            }
            else if (roof == 3 && kind == SkylineKind::City)
            {
                cairo_rectangle(cr, x + bw * 0.15, top - h * 0.018, bw * 0.3, h * 0.018);
            }
        }
        detail::SetColour(cr, colour);
        cairo_fill(cr);
        if (near)
        {
            DrawWindows(cr, x, top, bw, base, h, c, rng);
        }
        // City buildings may overlap by up to 0.01 of h, yet x still moves on because a building
        // is at least 0.05 of h wide. Towers are never pushed together, only apart.
        x += bw + (kind == SkylineKind::Towers ? h * rng.Range(0.0, 0.05) : h * rng.Range(-0.01, 0.015));
    }
}

// Sets low houses side by side as DrawCityLayer does, but paints each in two fills, the walls and
// then what stands on them. Two of the seven kinds are a dome and a spire, which keep the colour
// of the walls; the other five are gabled houses with roofColour.
void DrawOldTownLayer(cairo_t* cr, double w, double h, double base, Color colour, Color roofColour, bool near,
                      const SkyColours& c, Rng& rng)
{
    double x = -rng.Range(0.0, h * 0.04);
    while (x < w)
    {
        double bw = h * rng.Range(0.05, 0.09);
        double bh = h * (near ? rng.Range(0.04, 0.08) : rng.Range(0.06, 0.11));
        double top = base - bh;
        int kind = rng.Below(7);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, top, bw, bh);
        detail::SetColour(cr, colour);
        cairo_fill(cr);
        cairo_new_path(cr);
        if (kind == 0)
        {
            // A dome on a drum.
            cairo_rectangle(cr, x + bw * 0.2, top - bw * 0.25, bw * 0.6, bw * 0.25);
            // The angles from pi to 2 pi trace the upper half, since y grows downwards. The arc
            // starts exactly at the drum's top left corner, where cairo_rectangle left the current
            // point, so the line cairo adds up to the start of an arc has no length.
            cairo_arc(cr, x + bw * 0.5, top - bw * 0.25, bw * 0.3, k_pi, 2.0 * k_pi);
            // Ends at 0.55 of bw above the roof, which is just the top of the dome (0.25 for the
            // drum plus 0.3 for the radius).
            cairo_rectangle(cr, x + bw * 0.48, top - bw * 0.75, bw * 0.04, bw * 0.2);
        }
        else if (kind == 1)
        {
            // A spire.
            cairo_move_to(cr, x + bw * 0.25, top);
            cairo_line_to(cr, x + bw * 0.5, top - bh * 1.6);
            cairo_line_to(cr, x + bw * 0.75, top);
        }
        else
        {
            // The roof overhangs the walls by a twentieth of the width on both sides.
            cairo_move_to(cr, x - bw * 0.05, top);
            cairo_line_to(cr, x + bw * 0.5, top - bw * rng.Range(0.3, 0.5));
            cairo_line_to(cr, x + bw * 1.05, top);
        }
        cairo_close_path(cr);
        detail::SetColour(cr, kind <= 1 ? colour : roofColour);
        cairo_fill(cr);
        if (near)
        {
            DrawWindows(cr, x, top, bw, base, h, c, rng);
        }
        x += bw + h * rng.Range(0.0, 0.012);
    }
}

void DrawHillsLayer(cairo_t* cr, double w, double h, double base, Color colour, bool near, Rng& rng)
{
    // One random phase shifts the whole ridge, so a layer's shape costs a single draw.
    double phase = rng.Range(0.0, 6.28);
    double amp = h * (near ? 0.05 : 0.09);
    double lift = h * (near ? 0.05 : 0.1);
    auto ridge = [&](double x)
    {
        double u = x / h;
        // The two sine weights add up to 1, so the ridge stays within amp of its mean height. As
        // lift is never smaller than amp, it does not sink below base: near hills rise from 0 to
        // 0.1 of h above it, far ones from 0.01 to 0.19. Dividing x by h ties the length of the
        // waves to the height, so a wider picture shows more hills.
        return base - lift - amp * (0.6 * std::sin(u * 3.1 + phase) + 0.4 * std::sin(u * 7.3 + phase * 1.7));
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, base + h * 0.05);
    // The ridge is sampled every 4 px, and the limit of w + 4 makes the last point reach the right
    // edge.
    for (double x = 0.0; x <= w + 4.0; x += 4.0)
    {
        cairo_line_to(cr, x, ridge(x));
    }
    cairo_line_to(cr, w, base + h * 0.05);
    cairo_close_path(cr);
    detail::SetColour(cr, colour);
    cairo_fill(cr);
    if (near)
    {
        // Round trees along the near ridge.
        Color tree = Shade(colour, -0.18);
        for (double x = rng.Range(0.0, h * 0.05); x < w; x += h * rng.Range(0.025, 0.07))
        {
            double r = h * rng.Range(0.012, 0.022);
            // Trees use the same ridge function as the hill, so they follow its line, with their
            // centres slightly above it.
            detail::CirclePath(cr, x, ridge(x) - r * 0.6, r);
        }
        detail::SetColour(cr, tree);
        cairo_fill(cr);
    }
}

// The skyline standing on `base` (px); `h` (px) sizes its buildings and hills.
void DrawSkyline(cairo_t* cr, SkylineKind kind, SkyKind sky, double w, double h, double base, Rng& rng)
{
    // In each case the far layer goes first and the near one covers its lower part; both layers
    // draw from the same Rng, so their order also fixes their shapes.
    const SkyColours c = SkyFor(sky);
    switch (kind)
    {
    case SkylineKind::City:
    case SkylineKind::Towers:
        DrawCityLayer(cr, kind, w, h, base, c.farSkyline, false, c, rng);
        DrawCityLayer(cr, kind, w, h, base, c.nearSkyline, true, c, rng);
        break;
    case SkylineKind::OldTown:
    {
        // Roofs lean towards a red tile colour, strongly by day and faintly at dusk and night,
        // where the tone of the sky should win.
        Color roofFar = Mix(c.farSkyline, Color::Hex(0xb0604a), sky == SkyKind::Day ? 0.35f : 0.15f);
        Color roofNear = Mix(c.nearSkyline, Color::Hex(0xb0604a), sky == SkyKind::Day ? 0.5f : 0.2f);
        DrawOldTownLayer(cr, w, h, base, c.farSkyline, roofFar, false, c, rng);
        DrawOldTownLayer(cr, w, h, base, c.nearSkyline, roofNear, true, c, rng);
        break;
    }
    case SkylineKind::Hills:
    {
        Color far =
            sky == SkyKind::Day ? Color::Hex(0x9ccb8a) : Mix(c.farSkyline, Color::Hex(0x3f7a4a), 0.2f);
        Color near =
            sky == SkyKind::Day ? Color::Hex(0x6fae5e) : Mix(c.nearSkyline, Color::Hex(0x2f6a3a), 0.2f);
        DrawHillsLayer(cr, w, h, base, far, false, rng);
        DrawHillsLayer(cr, w, h, base, near, true, rng);
        break;
    }
    }
}

// [SECTION] Floodlights

// `h` (px) sizes the floodlights in this section.
std::vector<double> PylonPositions(double w, double h)
{
    std::vector<double> xs;
    // At 1280 x 720 this is round(1.98) = 2 pylons, at x = 102 and x = 1178. The minimum of 2 also
    // keeps count - 1 from being zero below. DrawPylons and DrawBeams each call this function, so
    // they must be given the same w and h or the beams would not start at the lamps.
    int count = std::max(2, static_cast<int>(std::round(w / (h * 0.9))));
    for (int i = 0; i < count; ++i)
    {
        xs.push_back(w * (0.08 + 0.84 * i / (count - 1)));
    }
    return xs;
}

// Lamp heads at `headY` (px) on masts down to `standTop` (px).
void DrawPylons(cairo_t* cr, SkyKind sky, double w, double h, double headY, double standTop)
{
    const double headW = h * 0.13;
    const double headH = h * 0.065;
    const bool on = sky != SkyKind::Day;
    const double lw = detail::OutlineWidth(h * 0.12);
    for (double x : PylonPositions(w, h))
    {
        if (on)
        {
            // The glow is painted before the mast and the head, so it shines from behind them; at
            // h = 720 it reaches 230 px at night and 144 px at dusk.
            double glow = sky == SkyKind::Night ? h * 0.32 : h * 0.2;
            detail::CirclePath(cr, x, headY + headH * 0.5, glow);
            detail::FillRadial(cr, Color::Hex(0xfff3c4, sky == SkyKind::Night ? 0.55f : 0.35f),
                               Color::Hex(0xfff3c4, 0.0f), x, headY + headH * 0.5, glow);
            cairo_new_path(cr);
        }
        // Lattice mast.
        const double mastW = h * 0.03;
        // The foot goes 0.02 of h below the top of the stand, which is painted later and hides the
        // end of the mast.
        cairo_move_to(cr, x - mastW * 0.5, standTop + h * 0.02);
        cairo_line_to(cr, x - mastW * 0.25, headY + headH);
        cairo_line_to(cr, x + mastW * 0.25, headY + headH);
        cairo_line_to(cr, x + mastW * 0.5, standTop + h * 0.02);
        cairo_close_path(cr);
        detail::SetColour(cr, Color::Hex(0x596174));
        cairo_fill_preserve(cr);
        detail::StrokeOutline(cr, lw * 0.6);
        cairo_new_path(cr);
        // One slanting strut for every mastW of height makes the mast read as a lattice.
        for (double y = headY + headH; y < standTop; y += mastW)
        {
            cairo_move_to(cr, x - mastW * 0.3, y);
            cairo_line_to(cr, x + mastW * 0.3, y + mastW);
        }
        detail::SetColour(cr, Color::Hex(0x8a93a8));
        cairo_set_line_width(cr, lw * 0.5);
        cairo_stroke(cr);

        // Lamp head: a grid of lamps on a frame.
        detail::RoundedRectPath(cr, x - headW * 0.5, headY, headW, headH, headH * 0.15);
        detail::SetColour(cr, Color::Hex(0x3f4556));
        cairo_fill_preserve(cr);
        detail::StrokeOutline(cr, lw * 0.7);
        cairo_new_path(cr);
        const int cols = 4;
        const int rows = 2;
        // Each lamp fills the middle 0.7 of its cell, which leaves a frame of 0.15 around it: at h
        // = 720 a cell is 23 px wide and its lamp 16 px.
        double cw = headW / cols;
        double ch = headH / rows;
        for (int r = 0; r < rows; ++r)
        {
            for (int col = 0; col < cols; ++col)
            {
                detail::RoundedRectPath(cr, x - headW * 0.5 + col * cw + cw * 0.15,
                                        headY + r * ch + ch * 0.15, cw * 0.7, ch * 0.7, ch * 0.2);
            }
        }
        detail::SetColour(cr, on ? Color::Hex(0xfffbe6) : Color::Hex(0xc8d0dc));
        cairo_fill(cr);
    }
}

// Light cones from the lamp heads (at `headY`, px) down to `bottom` (px), at night only.
void DrawBeams(cairo_t* cr, SkyKind sky, double w, double h, double headY, double bottom)
{
    if (sky != SkyKind::Night)
    {
        return;
    }
    for (double x : PylonPositions(w, h))
    {
        // Pylons in the left half throw their light to the right and the others to the left, so
        // the beams lean inwards over the stand.
        double toward = x < w * 0.5 ? 1.0 : -1.0;
        double reach = bottom - headY;
        cairo_move_to(cr, x - h * 0.04, headY);
        cairo_line_to(cr, x + h * 0.04, headY);
        // A beam widens on its way down: with a reach of 600 px its foot is centred 360 px inwards
        // and is 264 px wide. The gradient fades it out completely at the bottom.
        cairo_line_to(cr, x + toward * reach * 0.6 + reach * 0.22, bottom);
        cairo_line_to(cr, x + toward * reach * 0.6 - reach * 0.22, bottom);
        cairo_close_path(cr);
        detail::FillVertical(cr, Color::Hex(0xfff3c4, 0.16f), Color::Hex(0xfff3c4, 0.0f), headY, bottom);
        cairo_new_path(cr);
    }
}

// [SECTION] Stands and crowd

struct StandsParams
{
    // DrawFarStand and PaintStands fill this struct by position, so the order of the fields must
    // not change without changing both.
    Color structure;
    Color seats;
    Color crowdA;
    Color crowdB;
    float density;
    Weather weather;
    bool banners;
};

// About 42 % of the calls give crowdA, 24 % crowdB and the rest one of eight mixed shirts. That is
// at most ten colours, which keeps the number of fills in ColourBatches small. The mixed case
// takes a second draw from the Rng.
Color FanColour(const StandsParams& p, Rng& rng)
{
    static constexpr std::array<std::uint32_t, 8> k_shirts{0xf2b630, 0x2fae5a, 0x8a4fd8, 0xf07a28,
                                                           0x1fb5b0, 0xe24f9a, 0xf2efe6, 0x3a3d4c};
    double r = rng.Unit();
    if (r < 0.42)
    {
        return p.crowdA;
    }
    if (r < 0.66)
    {
        return p.crowdB;
    }
    return Color::Hex(k_shirts[static_cast<std::size_t>(rng.Below(8))]);
}

// RainAndSnow counts as both rainy and snowy, so such a crowd has umbrellas as well as woolly
// hats.
bool Rainy(Weather weather)
{
    return weather == Weather::Rain || weather == Weather::RainAndSnow;
}

bool Snowy(Weather weather)
{
    return weather == Weather::Snow || weather == Weather::RainAndSnow;
}

// Shapes of one colour filled together: a crowd is thousands of small shapes, and one fill per
// colour instead of one per shape keeps a wide stand quick to paint.
class ColourBatches
{
public:
    enum class Shape
    {
        Circle,
        TopHalfDisc, ///< a dome: hats and umbrellas
    };
    struct Item
    {
        Shape shape;
        double x, y, r;
    };

    // Nothing is painted until Fill, so whatever should lie beneath these shapes can still be
    // drawn after adding them.
    void Add(Color colour, Shape shape, double x, double y, double r)
    {
        Batch(colour).push_back({shape, x, y, r});
    }
    /// Fills every colour's shapes in one go, in the order the colours first came.
    void Fill(cairo_t* cr)
    {
        for (auto& [colour, items] : m_batches)
        {
            cairo_new_path(cr);
            for (const Item& item : items)
            {
                // Without a new sub-path cairo would join each arc to the end of the shape before
                // it with a straight line.
                cairo_new_sub_path(cr);
                if (item.shape == Shape::Circle)
                {
                    cairo_arc(cr, item.x, item.y, item.r, 0.0, 2.0 * k_pi);
                }
                else
                {
                    // The upper half of the circle, as y grows downwards; closing the path then
                    // draws the flat lower edge.
                    cairo_arc(cr, item.x, item.y, item.r, k_pi, 2.0 * k_pi);
                }
                cairo_close_path(cr);
            }
            detail::SetColour(cr, colour);
            cairo_fill(cr);
        }
        // Emptied after painting, so a second Fill without new shapes draws nothing.
        m_batches.clear();
    }

private:
    // Finds the list for a colour, or appends an empty one. A linear search will do for so few
    // colours. The reference holds only until the next new colour, which may move the vector's
    // elements, so Add uses it at once and does not keep it.
    std::vector<Item>& Batch(Color colour)
    {
        for (auto& [c, items] : m_batches)
        {
            if (c == colour)
            {
                return items;
            }
        }
        return m_batches.emplace_back(colour, std::vector<Item>{}).second;
    }
    // A vector of pairs instead of a map, since the order in which colours came decides what is
    // painted on top.
    std::vector<std::pair<Color, std::vector<Item>>> m_batches;
};

// One tier of seat rows between top and bottom, with its crowd.
void DrawTier(cairo_t* cr, const StandsParams& p, double w, double top, double bottom, double rowH, Rng& rng)
{
    // Fills the whole tier first, so the strip left over above the rows is not transparent.
    cairo_rectangle(cr, 0.0, top, w, bottom - top);
    detail::SetColour(cr, Shade(p.structure, -0.15));
    cairo_fill(cr);
    const double seatW = rowH * 0.82;
    const int aisleEvery = 16;
    // Whole rows are counted and then set from the bottom up, so what is left over lies at the
    // dark back of the tier: 100 px with rows of 21.6 px gives 4 rows starting 13.6 px below top.
    // A tier lower than one row still gets one.
    int rows = std::max(1, static_cast<int>((bottom - top) / rowH));
    double y0 = bottom - rows * rowH;
    // Steps and seat backs of every row first, then the people on them, layer by layer.
    for (int row = 0; row < rows; ++row)
    {
        double y = y0 + row * rowH;
        cairo_rectangle(cr, 0.0, y + rowH * 0.72, w, rowH * 0.28);
    }
    detail::SetColour(cr, Shade(p.structure, 0.12));
    cairo_fill(cr);
    for (int row = 0; row < rows; ++row)
    {
        double y = y0 + row * rowH;
        cairo_rectangle(cr, 0.0, y + rowH * 0.5, w, rowH * 0.22);
    }
    detail::SetColour(cr, p.seats);
    cairo_fill(cr);

    ColourBatches bodies;
    ColourBatches heads;
    ColourBatches hats;
    ColourBatches umbrellas;
    std::vector<std::pair<Color, std::array<double, 2>>> armsUp;
    std::vector<std::array<double, 2>> stairs;     // top left corners
    std::vector<std::array<double, 2>> emptySeats; // top left corners
    for (int row = 0; row < rows; ++row)
    {
        double y = y0 + row * rowH;
        // Odd rows are shifted by half a seat, so people look between the heads in front. Rows
        // start up to one seat left of the picture and run one seat past its right edge, which
        // leaves no gap at the borders.
        double offset = (row % 2) * seatW * 0.5 - seatW;
        int seat = 0;
        for (double x = offset; x < w + seatW; x += seatW, ++seat)
        {
            // Every sixteenth place is a stair, and it uses no random draw. The stairs shift by
            // half a seat with their row.
            if (seat % aisleEvery == aisleEvery - 1)
            {
                stairs.push_back({x - seatW * 0.5, y});
                continue;
            }
            // A density of 0.7 leaves about three seats in ten empty. An empty seat uses this one
            // draw, a taken one several more, so changing the density changes the whole crowd and
            // not just the gaps.
            if (rng.Unit() >= p.density)
            {
                emptySeats.push_back({x - seatW * 0.36, y + rowH * 0.28});
                continue;
            }
            double jx = x + rng.Range(-0.08, 0.08) * seatW;
            double jy = y + rng.Range(-0.06, 0.04) * rowH;
            Color shirt = FanColour(p, rng);
            bodies.Add(shirt, ColourBatches::Shape::Circle, jx, jy + rowH * 0.56, rowH * 0.34);
            // The 8 is the size of k_skinTones and has to follow it.
            Color skin = k_skinTones[static_cast<std::size_t>(rng.Below(8))];
            heads.Add(skin, ColourBatches::Shape::Circle, jx, jy + rowH * 0.2, rowH * 0.2);
            // The chain gives a person at most one of umbrella, headgear or raised arms. In snow
            // about 53 % wear a hat: half by the first test, and 6 % of the others by the second.
            // When it does not rain, no draw is made for the umbrella, so the weather also changes
            // who sits where.
            if (Rainy(p.weather) && rng.Unit() < 0.18)
            {
                umbrellas.Add(FanColour(p, rng), ColourBatches::Shape::TopHalfDisc, jx, jy + rowH * 0.12,
                              rowH * 0.55);
            }
            else if ((Snowy(p.weather) && rng.Unit() < 0.5) || rng.Unit() < 0.06)
            {
                // A woolly hat or a cap.
                hats.Add(rng.Unit() < 0.5 ? p.crowdA : p.crowdB, ColourBatches::Shape::TopHalfDisc, jx,
                         jy + rowH * 0.16, rowH * 0.21);
            }
            else if (rng.Unit() < 0.07)
            {
                armsUp.push_back({shirt, {jx, jy}});
            }
        }
    }
    // Stairs and empty seats were only collected in the loop above. Painting them now, each kind
    // as one path, puts them over the steps and seat backs but under the crowd.
    for (const auto& [x, y] : stairs)
    {
        cairo_rectangle(cr, x, y, seatW, rowH);
    }
    detail::SetColour(cr, Shade(p.structure, 0.25));
    cairo_fill(cr);
    for (const auto& [x, y] : stairs)
    {
        cairo_rectangle(cr, x, y + rowH * 0.45, seatW, rowH * 0.08);
    }
    detail::SetColour(cr, Shade(p.structure, -0.1));
    cairo_fill(cr);
    for (const auto& [x, y] : emptySeats)
    {
        detail::RoundedRectPath(cr, x, y, seatW * 0.72, rowH * 0.42, rowH * 0.1);
    }
    detail::SetColour(cr, Shade(p.seats, 0.15));
    cairo_fill(cr);
    // Bodies, heads and hats of all rows are painted layer by layer rather than row by row. That
    // works because the rows hardly touch: a body spans 0.22 to 0.9 of its row's height, and the
    // heads of the next row begin at 1.0, apart from a little jitter.
    bodies.Fill(cr);
    heads.Fill(cr);
    hats.Fill(cr);
    // Arms are stroked one person at a time; only a few have them up, so batching would gain
    // little.
    for (const auto& [shirt, at] : armsUp)
    {
        const double jx = at[0];
        const double jy = at[1];
        cairo_move_to(cr, jx - rowH * 0.28, jy + rowH * 0.45);
        cairo_line_to(cr, jx - rowH * 0.36, jy - rowH * 0.1);
        cairo_move_to(cr, jx + rowH * 0.28, jy + rowH * 0.45);
        cairo_line_to(cr, jx + rowH * 0.36, jy - rowH * 0.1);
        detail::SetColour(cr, shirt);
        cairo_set_line_width(cr, rowH * 0.14);
        cairo_stroke(cr);
    }
    // Umbrellas go last because they are wide enough to reach 0.43 of a row's height into the row
    // behind and must cover the people there.
    umbrellas.Fill(cr);
    // Shade at the back of the tier, where the roof or the tier above casts it.
    cairo_rectangle(cr, 0.0, top, w, bottom - top);
    detail::FillVertical(cr, k_outlineColour.WithAlpha(0.38f), k_outlineColour.WithAlpha(0.0f), top,
                         top + (bottom - top) * 0.6);
    cairo_new_path(cr);
}

void DrawBalcony(cairo_t* cr, const StandsParams& p, double w, double y, double height, double lw)
{
    // Reaches past both sides by the width of the outline, so its upright ends fall outside the
    // picture and the balcony seems to run on.
    cairo_rectangle(cr, -lw, y, w + 2.0 * lw, height);
    detail::FillVertical(cr, Shade(p.structure, 0.2), Shade(p.structure, -0.1), y, y + height);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, y + height * 0.4, w, height * 0.25);
    detail::SetColour(cr, p.crowdA, 0.85f);
    cairo_fill(cr);
    if (Snowy(p.weather))
    {
        // Snow lies in round heaps 1.3 heights apart. Each is only 0.9 heights wide, so the flat
        // strip added below joins them into one cover.
        for (double x = 0.0; x < w; x += height * 1.3)
        {
            detail::CirclePath(cr, x + height * 0.6, y, height * 0.45);
        }
        cairo_rectangle(cr, 0.0, y - height * 0.2, w, height * 0.3);
        detail::SetColour(cr, k_offWhite);
        cairo_fill(cr);
    }
}

void DrawPennants(cairo_t* cr, const StandsParams& p, double w, double y, double size, double lw, Rng& rng)
{
    // A string is 14 sizes long and is followed by a gap of 3: with size 18 they repeat every 306
    // px.
    double span = size * 14.0;
    for (double x0 = rng.Range(0.0, size * 4.0); x0 < w; x0 += span + size * 3.0)
    {
        int flags = 9;
        double step = span / flags;
        cairo_move_to(cr, x0, y);
        cairo_curve_to(cr, x0 + span * 0.3, y + size * 1.2, x0 + span * 0.7, y + size * 1.2, x0 + span, y);
        detail::SetColour(cr, k_outlineColour, 0.8f);
        cairo_set_line_width(cr, lw * 0.5);
        cairo_stroke(cr);
        for (int i = 0; i < flags; ++i)
        {
            double t = (i + 0.5) / flags;
            // This is the height of the curve above at t: control points 1.2 sizes down make the
            // string sag by 3.6 * t * (1 - t) sizes, the same as here, so the flags hang from it.
            // The middle flag, at t = 0.5, hangs 0.9 sizes low. Changing one of the two formulas
            // calls for changing the other.
            double sag = 4.0 * t * (1.0 - t) * size * 0.9;
            double fx = x0 + t * span;
            double fy = y + sag;
            cairo_move_to(cr, fx - step * 0.4, fy);
            cairo_line_to(cr, fx + step * 0.4, fy);
            cairo_line_to(cr, fx, fy + size * 1.2);
            cairo_close_path(cr);
            detail::SetColour(cr, i % 2 == 0 ? p.crowdA : p.crowdB);
            cairo_fill_preserve(cr);
            detail::StrokeOutline(cr, lw * 0.4);
            cairo_new_path(cr);
        }
    }
}

void DrawFlags(cairo_t* cr, const StandsParams& p, double w, double top, double bottom, double rowH,
               double lw, Rng& rng)
{
    // One flag for about 18 rows' height of width, so 1280 px with rows of 21.6 px gives 3, each
    // within its own slot so that they spread out.
    int count = std::max(1, static_cast<int>(w / (rowH * 18.0)));
    for (int i = 0; i < count; ++i)
    {
        double x = (i + rng.Range(0.2, 0.8)) * w / count;
        double y = rng.Range(top + rowH, bottom - rowH * 2.0);
        double fw = rowH * 2.4;
        double fh = rowH * 1.5;
        cairo_move_to(cr, x, y + fh * 1.6);
        cairo_line_to(cr, x, y);
        detail::SetColour(cr, Color::Hex(0x6b5a4a));
        cairo_set_line_width(cr, lw * 0.6);
        cairo_stroke(cr);
        // Builds the outline of the waving cloth without painting it. It is needed twice: the
        // stripe replaces the current path, and cairo_restore does not bring a path back, so the
        // outline has to be built anew.
        auto cloth = [&]()
        {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + fw * 0.3, y - fh * 0.15, x + fw * 0.6, y + fh * 0.15, x + fw, y);
            cairo_line_to(cr, x + fw, y + fh);
            cairo_curve_to(cr, x + fw * 0.6, y + fh * 1.15, x + fw * 0.3, y + fh * 0.85, x, y + fh);
            cairo_close_path(cr);
        };
        cloth();
        detail::SetColour(cr, p.crowdA);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        // The clip gives the straight rectangle of the stripe the wavy edges of the cloth.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y + fh * 0.36, fw, fh * 0.3);
        detail::SetColour(cr, p.crowdB);
        cairo_fill(cr);
        cairo_restore(cr);
        cloth();
        detail::StrokeOutline(cr, lw * 0.5);
        cairo_new_path(cr);
    }
}

// Columns come first, so the canopy covers their tops. They stand 9 depths apart, and since depth
// is the step of the loops here it must be above zero; DrawStands calls this only when it has
// given the roof a depth.
void DrawRoof(cairo_t* cr, const StandsParams& p, double w, double top, double depth, double lw)
{
    // Canopy with its front fascia, and thin columns down to the seats.
    for (double x = depth * 2.0; x < w; x += depth * 9.0)
    {
        cairo_rectangle(cr, x, top + depth, depth * 0.22, depth * 3.0);
    }
    detail::SetColour(cr, Shade(p.structure, -0.25));
    cairo_fill(cr);
    cairo_rectangle(cr, -lw, top, w + 2.0 * lw, depth);
    detail::FillVertical(cr, Shade(p.structure, 0.15), Shade(p.structure, -0.2), top, top + depth);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, top + depth * 0.62, w, depth * 0.14);
    detail::SetColour(cr, Shade(p.structure, -0.35));
    cairo_fill(cr);
    if (Snowy(p.weather))
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, top + depth * 0.2);
        // Each hump starts where the last one ended, so the step of 0.8 has to match the end point
        // of the curve. The humps run past the right edge before the path turns back along the
        // underside of the snow.
        for (double x = 0.0; x <= w + depth; x += depth * 0.8)
        {
            cairo_curve_to(cr, x + depth * 0.2, top - depth * 0.35, x + depth * 0.6, top - depth * 0.35,
                           x + depth * 0.8, top + depth * 0.2);
        }
        cairo_line_to(cr, w, top + depth * 0.25);
        cairo_line_to(cr, 0.0, top + depth * 0.25);
        cairo_close_path(cr);
        detail::SetColour(cr, k_offWhite);
        cairo_fill_preserve(cr);
        detail::StrokeOutline(cr, lw * 0.5);
        cairo_new_path(cr);
    }
}

// Paints the band from y0 down to h: shaded ground, boards, then the cap and the dividing line
// over them. With y0 = 0, as PaintWallBand passes it, the band fills the whole picture.
void DrawWall(cairo_t* cr, Color wall, Color accent, double w, double h, double y0, double lw, Rng& rng)
{
    const double bandH = h - y0;
    cairo_rectangle(cr, -lw, y0, w + 2.0 * lw, bandH + lw);
    detail::FillVertical(cr, Shade(wall, 0.15), Shade(wall, -0.2), y0, h);
    cairo_new_path(cr);
    // Boards along the band, each with a simple emblem (no lettering).
    double panelW = std::max(bandH * 2.5, h * 0.32);
    int panel = 0;
    // Begins up to half a board left of the picture, so the seed decides where the first board is
    // cut. A band of 100 px at h = 720 has boards of max(250, 230) = 250 px.
    for (double x = -rng.Range(0.0, panelW * 0.5); x < w; x += panelW, ++panel)
    {
        double px0 = x + lw;
        double py0 = y0 + bandH * 0.2;
        double pw = panelW - 2.0 * lw;
        double ph = bandH * 0.62;
        // Shades alternate every two boards and emblems every three, so the wall repeats after
        // six.
        Color board = (panel % 2 == 0) ? Shade(wall, -0.12) : Shade(wall, 0.1);
        detail::RoundedRectPath(cr, px0, py0, pw, ph, ph * 0.12);
        detail::SetColour(cr, board);
        cairo_fill(cr);
        cairo_save(cr);
        // Filling used up the board's path, so it is built again for the clip that keeps the
        // emblem on the board.
        detail::RoundedRectPath(cr, px0, py0, pw, ph, ph * 0.12);
        cairo_clip(cr);
        Color mark = panel % 3 == 1 ? accent : k_offWhite;
        double cx = px0 + pw * 0.5;
        double cy = py0 + ph * 0.5;
        switch (panel % 3)
        {
        case 0:
            // Three arrowheads pointing right, 0.7 of the board's height apart and centred on it.
            for (int i = -1; i <= 1; ++i)
            {
                double ox = cx + i * ph * 0.7;
                cairo_move_to(cr, ox - ph * 0.25, cy - ph * 0.3);
                cairo_line_to(cr, ox + ph * 0.1, cy);
                cairo_line_to(cr, ox - ph * 0.25, cy + ph * 0.3);
            }
            detail::SetColour(cr, mark, 0.85f);
            cairo_set_line_width(cr, ph * 0.14);
            cairo_stroke(cr);
            break;
        case 1:
            detail::SetColour(cr, mark, 0.9f);
            detail::CirclePath(cr, cx - pw * 0.25, cy, ph * 0.3);
            detail::RoundedRectPath(cr, cx - pw * 0.1, cy - ph * 0.12, pw * 0.4, ph * 0.24, ph * 0.12);
            cairo_fill(cr);
            break;
        default:
            // Slanting lines across the whole board; they begin one board height to the left so
            // that its upper left corner is covered too, and the clip trims the rest.
            for (double sx = px0 - ph; sx < px0 + pw; sx += ph * 0.5)
            {
                cairo_move_to(cr, sx, py0 + ph);
                cairo_line_to(cr, sx + ph, py0);
            }
            detail::SetColour(cr, mark, 0.3f);
            cairo_set_line_width(cr, ph * 0.16);
            cairo_stroke(cr);
            break;
        }
        cairo_restore(cr);
    }
    // Cap along the top and the outline between band and stands.
    cairo_rectangle(cr, -lw, y0, w + 2.0 * lw, bandH * 0.12);
    detail::SetColour(cr, Shade(wall, 0.35));
    cairo_fill(cr);
    // Only the top edge gets a line. Outlining the band as a rectangle would also frame the bottom
    // of the picture.
    cairo_move_to(cr, 0.0, y0);
    cairo_line_to(cr, w, y0);
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Lays one translucent colour over everything from top to h. The caller passes the top of the wall
// as h, so the wall keeps its own colours.
void WeatherTint(cairo_t* cr, Weather weather, double w, double top, double h)
{
    cairo_rectangle(cr, 0.0, top, w, h - top);
    switch (weather)
    {
    case Weather::Rain:
    case Weather::RainAndSnow:
        detail::SetColour(cr, Color::Hex(0x4a5878), 0.22f);
        break;
    case Weather::Snow:
        detail::SetColour(cr, Color::Hex(0xdfe8f2), 0.12f);
        break;
    case Weather::Sun:
        detail::SetColour(cr, Color::Hex(0xffcf70), 0.1f);
        break;
    case Weather::Clear:
        // Clear paints nothing, but the rectangle is already in the path and would become part of
        // the next shape if it stayed.
        cairo_new_path(cr);
        return;
    }
    cairo_fill(cr);
}

// The stands from `top` down to `wallY` (px), in `tiers` tiers, with a roof if asked; `h` (px) sizes
// rows, roof and balconies, so a smaller `h` paints a stand further away.
void DrawStands(cairo_t* cr, const StandsParams& p, double w, double h, double top, double wallY, int tiers,
                bool roof, Rng& rng)
{
    const double lw = detail::OutlineWidth(h * 0.1);
    // At h = 720 a row is 21.6 px. The lower limit keeps people visible in small pictures; the
    // upper one holds at 60 px from h = 2000 on, where taller stands get more rows instead of
    // bigger people.
    const double rowH = std::clamp(h * 0.03, 4.0, 60.0);
    const double roofDepth = roof ? h * 0.045 : 0.0;
    const double balconyH = h * 0.028;
    double y = top + roofDepth;
    // The tiers share what the roof and the balconies between them leave, so the last one ends
    // exactly at wallY. With h = 720, top = 245, wallY = 600, a roof and two tiers, each is (600 -
    // 277.4 - 20.2) / 2 = 151 px high.
    double tierH = (wallY - y - balconyH * (tiers - 1)) / tiers;
    std::vector<double> balconies;
    for (int t = 0; t < tiers; ++t)
    {
        double bottom = y + tierH;
        DrawTier(cr, p, w, y, bottom, rowH, rng);
        if (p.banners)
        {
            DrawFlags(cr, p, w, y, bottom, rowH, lw, rng);
        }
        if (t + 1 < tiers)
        {
            // Balconies wait until all tiers are painted, since hats, umbrellas and flags of the
            // tier below may reach up into them. There is one fewer than there are tiers.
            balconies.push_back(bottom);
        }
        y = bottom + balconyH;
    }
    for (double b : balconies)
    {
        DrawBalcony(cr, p, w, b, balconyH, lw);
        if (p.banners)
        {
            DrawPennants(cr, p, w, b + balconyH, balconyH * 0.9, lw, rng);
        }
    }
    if (roof)
    {
        DrawRoof(cr, p, w, top, roofDepth, lw);
    }
    // Tints the crowd, balconies and roof together; the rail and the lowest pennants come later
    // and stay untinted.
    WeatherTint(cr, p.weather, w, top, wallY);
    // A rail in front of the first row.
    cairo_rectangle(cr, 0.0, wallY - rowH * 0.18, w, rowH * 0.18);
    detail::SetColour(cr, Shade(p.structure, 0.3));
    cairo_fill(cr);
    if (p.banners)
    {
        DrawPennants(cr, p, w, wallY, balconyH * 0.9, lw, rng);
    }
}

void CheckDensity(std::string_view who, float density)
{
    detail::CheckRange(who, "crowdDensity", density, 0.0, 1.0);
}

void CheckStadiumLook(std::string_view who, const StadiumLook& look, int widthPx, int heightPx)
{
    detail::CheckEdge(who, "widthPx", widthPx);
    detail::CheckEdge(who, "heightPx", heightPx);
    // The counts 3 and 4 have to grow with SkyKind and SkylineKind. Checking matters because the
    // switches further down do not complain: SkyFor would paint an unknown sky as night.
    detail::CheckIndex(who, "StadiumLook.sky", static_cast<int>(look.sky), 3);
    detail::CheckIndex(who, "StadiumLook.skyline", static_cast<int>(look.skyline), 4);
    CheckDensity(who, look.crowdDensity);
}

// The stadium's own stand, two tiers from `top` to `wallY` over its back wall, dimmed at dusk and
// at night; `scale` (px) sizes its rows.
void DrawFarStand(cairo_t* cr, const StadiumLook& look, double w, double h, double top, double wallY,
                  double scale, Rng& rng)
{
    // Clear weather turns off umbrellas, snow and WeatherTint for this stand; its light comes from
    // the sky instead, through the overlays at the end.
    StandsParams params{look.structure,    look.seats,     look.crowdA, look.crowdB,
                        look.crowdDensity, Weather::Clear, true};
    // The back wall of the stand rises above the seats.
    cairo_rectangle(cr, 0.0, top, w, h - top);
    detail::SetColour(cr, Shade(look.structure, -0.2));
    cairo_fill(cr);
    DrawStands(cr, params, w, scale, top, wallY, 2, look.roof, rng);
    if (look.sky == SkyKind::Night)
    {
        // Night dims the stands a little; the beams then light them.
        cairo_rectangle(cr, 0.0, top, w, wallY - top);
        detail::SetColour(cr, Color::Hex(0x141a40), 0.25f);
        cairo_fill(cr);
    }
    else if (look.sky == SkyKind::Dusk)
    {
        cairo_rectangle(cr, 0.0, top, w, wallY - top);
        detail::SetColour(cr, Color::Hex(0xb0507a), 0.12f);
        cairo_fill(cr);
    }
}

// [SECTION] Banners

void BannerCloth(cairo_t* cr, double w, double h, double rod)
{
    // Hangs from the rod and sags into a swallowtail at the bottom.
    cairo_new_path(cr);
    // Only builds the path, which DrawBanner uses three times: for the fill, the clip and the
    // outline. At h = 400 with the rod at 32 px the sides end at y = 344 and the middle at y =
    // 388.
    cairo_move_to(cr, w * 0.06, rod);
    cairo_line_to(cr, w * 0.94, rod);
    cairo_line_to(cr, w * 0.94, h * 0.86);
    cairo_line_to(cr, w * 0.5, h * 0.97);
    cairo_line_to(cr, w * 0.06, h * 0.86);
    cairo_close_path(cr);
}

void DrawBanner(cairo_t* cr, const BannerLook& look, double w, double h)
{
    const double lw = detail::OutlineWidth(std::min(w, h));
    const double rod = h * 0.08;
    BannerCloth(cr, w, h, rod);
    detail::FillVertical(cr, Shade(look.main, 0.12), Shade(look.main, -0.12), rod, h);
    cairo_save(cr);
    BannerCloth(cr, w, h, rod);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Each case just adds a shape to the path, and the fill after the switch paints it in the
    // second colour. All of them may overshoot the cloth, because the clip trims them. Any index
    // above 1 falls to the chevron.
    switch (look.pattern)
    {
    case 0: // three stripes across
        cairo_rectangle(cr, 0.0, rod + (h - rod) * 0.3, w, (h - rod) * 0.22);
        break;
    case 1: // halves down the middle
        cairo_rectangle(cr, w * 0.5, 0.0, w * 0.5, h);
        break;
    default: // a chevron pointing down
        cairo_move_to(cr, 0.0, rod + h * 0.1);
        cairo_line_to(cr, w * 0.5, rod + h * 0.45);
        cairo_line_to(cr, w, rod + h * 0.1);
        cairo_line_to(cr, w, rod + h * 0.32);
        cairo_line_to(cr, w * 0.5, rod + h * 0.67);
        cairo_line_to(cr, 0.0, rod + h * 0.32);
        cairo_close_path(cr);
        break;
    }
    detail::SetColour(cr, look.second);
    cairo_fill(cr);
    // The emblem: a ball or a star, in the highlight colour with an outline.
    const double cx = w * 0.5;
    const double cy = rod + (h - rod) * 0.42;
    const double r = std::min(w, h) * 0.17;
    // The seed decides nothing but the emblem: ball or star, and how far the ball is turned.
    Rng rng(detail::HashMix(0x62616e6eull, look.seed));
    if (rng.Below(2) == 0)
    {
        detail::CirclePath(cr, cx, cy, r);
        detail::SetColour(cr, k_offWhite);
        cairo_fill_preserve(cr);
        detail::StrokeOutline(cr, lw * 0.6);
        cairo_new_path(cr);
        // A star with five points looks the same again after a turn of 72 degrees, so this range
        // covers every distinct position.
        detail::StarPath(cr, cx, cy, r * 0.45, r * 0.3, 5, rng.Range(0.0, 72.0));
        detail::SetColour(cr, k_outlineColour, 0.85f);
        cairo_fill(cr);
    }
    else
    {
        detail::StarPath(cr, cx, cy, r * 1.1, r * 0.5, 5, -90.0);
        detail::SetColour(cr, k_offWhite);
        cairo_fill_preserve(cr);
        detail::StrokeOutline(cr, lw * 0.6);
        cairo_new_path(cr);
    }
    // Folds: a soft shade down two lines of the cloth.
    for (double fx : {0.3, 0.7})
    {
        // Two bands, from 0.26 to 0.34 and from 0.66 to 0.74 of the width. They come after the
        // emblem, so the folds run over it too.
        cairo_rectangle(cr, w * (fx - 0.04), 0.0, w * 0.08, h);
        detail::SetColour(cr, k_outlineColour, 0.08f);
        cairo_fill(cr);
    }
    // The clip has to go before the outline is drawn: half of the outline lies outside the cloth
    // and would be cut away.
    cairo_restore(cr);
    BannerCloth(cr, w, h, rod);
    detail::StrokeOutline(cr, lw);
    cairo_new_path(cr);
    // The rod with its two knobs.
    detail::RoundedRectPath(cr, w * 0.02, rod - h * 0.035, w * 0.96, h * 0.05, h * 0.025);
    detail::SetColour(cr, Color::Hex(0x6b5a4a));
    // The rod is painted last and hides the straight upper edge of the cloth.
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, lw * 0.6);
    cairo_new_path(cr);
}

} // namespace

// [SECTION] Presets

StadiumLook StadiumLookPreset(int index)
{
    // Checked first, since index goes straight into both tables below.
    detail::CheckIndex("StadiumLookPreset", "index", index, k_stadiumPresetCount);
    struct Palette
    {
        std::uint32_t structure, seats, crowdA, crowdB, wall;
    };
    static constexpr std::array<Palette, k_stadiumPresetCount> k_palettes{{
        {0x8f98aa, 0x2f6fd0, 0xe0463c, 0xf2efe6, 0x2b7fd4},
        {0xa89f94, 0xd8423a, 0xffd03a, 0x2f6fd0, 0xd8423a},
        {0x7d8a99, 0x2fae5a, 0xf2efe6, 0x2fae5a, 0x1f8a4a},
        {0x9aa2b3, 0xf2b630, 0x3a3d4c, 0xf2b630, 0xe0a020},
        {0x8a8478, 0x8a4fd8, 0xf2efe6, 0x8a4fd8, 0x6a3ab8},
        {0xa3a9b8, 0x1fb5b0, 0xf07a28, 0x1fb5b0, 0x13908c},
        {0x7f8796, 0xe24f9a, 0x2f2729, 0xe24f9a, 0xc23a7e},
        {0xb0a898, 0x3a3d4c, 0xe0463c, 0xffd03a, 0x3a3d4c},
        {0x8c96a8, 0xf07a28, 0x2f6fd0, 0xf2efe6, 0xe0661a},
        {0x9c9484, 0x5fa8e8, 0xf2efe6, 0x5fa8e8, 0x3f88c8},
        {0x858e9e, 0xc23a3a, 0xf2efe6, 0x2f2729, 0xa82a2a},
        {0xa7a191, 0x4f9d4b, 0xffd03a, 0x4f9d4b, 0x3a7d38},
        {0x7a8290, 0xffd03a, 0x2fae5a, 0xffd03a, 0xd8b020},
        {0x9ea6b4, 0x6a3ab8, 0xf07a28, 0xf2efe6, 0x54309a},
        {0x8e877c, 0x2b9fd0, 0xe0463c, 0x2b9fd0, 0x1f80b0},
        {0xaab0bc, 0xe0661a, 0x3a3d4c, 0xf2efe6, 0xc0520e},
        {0x838b9a, 0x13908c, 0xf2b630, 0x13908c, 0x0e7370},
        {0xa49c8e, 0xb8325e, 0xf2efe6, 0xb8325e, 0x962448},
    }};
    // Row i of this table and row i of k_settings together make preset i, so moving a row in one
    // of them gives other presets a new look.
    const Palette& palette = k_palettes[static_cast<std::size_t>(index)];
    StadiumLook look;
    // Every sky meets every skyline; the six pairs used twice differ in their roof.
    struct Setting
    {
        SkyKind sky;
        SkylineKind skyline;
        bool roof;
    };
    using enum SkyKind;
    using enum SkylineKind;
    static constexpr std::array<Setting, k_stadiumPresetCount> k_settings{{
        {Day, City, true},
        {Dusk, Towers, true},
        {Night, Hills, true},
        {Day, OldTown, false},
        {Dusk, Hills, true},
        {Night, City, true},
        {Day, Towers, true},
        {Dusk, OldTown, false},
        {Night, Towers, true},
        {Day, Hills, true},
        {Dusk, City, true},
        {Night, OldTown, false},
        {Day, Hills, false},
        {Night, City, false},
        {Dusk, Towers, false},
        {Day, OldTown, true},
        {Night, OldTown, true},
        {Dusk, Hills, false},
    }};
    const Setting& setting = k_settings[static_cast<std::size_t>(index)];
    look.sky = setting.sky;
    look.skyline = setting.skyline;
    // A different seed for each preset, for example 2 * 7919 + 17 = 15855 for index 2, so presets
    // with the same kind of skyline still show different buildings.
    look.skylineSeed = static_cast<std::uint32_t>(index * 7919 + 17);
    look.structure = Color::Hex(palette.structure);
    look.seats = Color::Hex(palette.seats);
    look.crowdA = Color::Hex(palette.crowdA);
    look.crowdB = Color::Hex(palette.crowdB);
    look.wall = Color::Hex(palette.wall);
    // Spreads the density from 0.62 to 0.94 without rising steadily from preset to preset: index 3
    // gives 21 % 17 = 4 and so 0.70. Indexes 0 to 16 all differ; 17 comes round to the value of 0.
    look.crowdDensity = 0.62f + 0.02f * static_cast<float>((index * 7) % 17);
    look.roof = setting.roof;
    return look;
}

// Derives a stand's look from its index; fields not set here keep the defaults of StandsLook.
StandsLook StandsLookPreset(int index)
{
    detail::CheckIndex("StandsLookPreset", "index", index, k_standsPresetCount);
    static constexpr std::array<Weather, k_standsPresetCount> k_weather{
        Weather::Clear, Weather::Rain, Weather::Snow, Weather::Sun, Weather::RainAndSnow, Weather::Clear};
    static constexpr std::array<std::uint32_t, k_standsPresetCount> k_seats{0x8f98aa, 0x2f6fd0, 0xd8423a,
                                                                            0xf2b630, 0x2fae5a, 0x8a4fd8};
    StandsLook look;
    // Runs 1, 2, 3 and then starts again, which stays within the range PaintStands accepts.
    look.tiers = 1 + index % 3;
    look.seats = Color::Hex(k_seats[static_cast<std::size_t>(index)]);
    look.weather = k_weather[static_cast<std::size_t>(index)];
    look.banners = index != 0;
    // Index 0 is the sparse stand without banners; the others rise from 0.75 at index 1 to 0.95 at
    // index 5. The formula reaches 1.0 at index 6, and anything above that would be refused by
    // CheckDensity.
    look.crowdDensity = index == 0 ? 0.45f : 0.7f + 0.05f * static_cast<float>(index);
    look.seed = static_cast<std::uint32_t>(101 + index * 37);
    return look;
}

// [SECTION] Painters

Image PaintStadiumBackdrop(const StadiumLook& look, int widthPx, int heightPx)
{
    CheckStadiumLook("PaintStadiumBackdrop", look, widthPx, heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    // The constant differs from painter to painter, so one seed does not stand for the same start
    // in all of them.
    Rng rng(detail::HashMix(0x7374616455ull, look.skylineSeed));
    const double standTop = h * 0.34;
    const double wallY = h * k_wallTop;

    // The skyline's base at 0.44 of the height lies below the top of the stand at 0.34 (317 px and
    // 245 px in a 720 px picture), so the stand painted later hides where the buildings end.
    DrawSky(cr, look.sky, w, h, h * k_horizon, h, rng);
    DrawSkyline(cr, look.skyline, look.sky, w, h, h * k_horizon, rng);
    // After the skyline and before the stand: the pylons rise in front of the city, and their feet
    // vanish behind the stand.
    DrawPylons(cr, look.sky, w, h, h * 0.05, standTop);
    DrawFarStand(cr, look, w, h, standTop, wallY, h, rng);
    DrawWall(cr, look.wall, look.crowdA, w, h, wallY, detail::OutlineWidth(h * 0.1), rng);
    // Beams come last, to light the stand and the wall. They start at 0.08 of the height, close to
    // the middle of the lamp heads, which reach from 0.05 to 0.115.
    DrawBeams(cr, look.sky, w, h, h * 0.08, h);
    return canvas.Finish();
}

Image PaintStadiumSky(const StadiumLook& look, int widthPx, int heightPx)
{
    CheckStadiumLook("PaintStadiumSky", look, widthPx, heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    Rng rng(detail::HashMix(0x736b79ull, look.skylineSeed));
    // Sky objects and buildings are sized as in a backdrop of this many pixels' height, the far
    // stand smaller still, so that the stands laid in front of it look nearer.
    const double skyScale = h * k_skySkyScale;
    const double standScale = h * k_skyStandScale;
    const double standTop = h * k_skyStandTop;
    // The horizon lies 0.04 of the height behind the top edge of the stand, which thus covers the
    // foot of the skyline: at 720 px the stand begins at 446 and the horizon is at 475.
    const double horizon = standTop + h * 0.04;

    DrawSky(cr, look.sky, w, h, horizon, skyScale, rng);
    // Passes an enlarged height, which only sizes the buildings; where they stand is set by
    // horizon.
    DrawSkyline(cr, look.skyline, look.sky, w, h * k_skySkylineScale, horizon, rng);
    DrawPylons(cr, look.sky, w, skyScale, h * k_skyLampTop, standTop);
    // There is no wall band here, so the stand gets the bottom edge as its wallY and runs all the
    // way down.
    DrawFarStand(cr, look, w, h, standTop, h, standScale, rng);
    // Uses the same width and skyScale as DrawPylons, which puts the beams at the same pylons, and
    // starts about halfway down the lamp heads.
    DrawBeams(cr, look.sky, w, skyScale, h * k_skyLampTop + skyScale * 0.03, h);
    return canvas.Finish();
}

double StandsClearTopShare(int tiers)
{
    // The share of the picture left clear above the stands. Each tier takes 0.27 of the height,
    // and at least 0.06 always stays free. Tier counts outside 1 to 3 are clamped here, while
    // PaintStands refuses them.
    return std::max(0.06, k_wallTop - 0.27 * std::clamp(tiers, 1, 3));
}

Image PaintStands(const StandsLook& look, int widthPx, int heightPx)
{
    detail::CheckEdge("PaintStands", "widthPx", widthPx);
    detail::CheckEdge("PaintStands", "heightPx", heightPx);
    detail::CheckRange("PaintStands", "StandsLook.tiers", look.tiers, 1, 3);
    detail::CheckIndex("PaintStands", "StandsLook.weather", static_cast<int>(look.weather), 5);
    CheckDensity("PaintStands", look.crowdDensity);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double w = widthPx;
    const double h = heightPx;
    Rng rng(detail::HashMix(0x7374616e64ull, look.seed));
    // Taken from the same function that callers can use, so the clear part they reckon with is the
    // one painted. Nothing fills it, and it stays transparent but for what reaches up over the top
    // edge.
    const double top = h * StandsClearTopShare(look.tiers);
    StandsParams params{look.structure,    look.seats,   look.crowdA, look.crowdB,
                        look.crowdDensity, look.weather, look.banners};
    // Stands get a roof from two tiers on; a single tier is left open.
    DrawStands(cr, params, w, h, top, h * k_wallTop, look.tiers, look.tiers >= 2, rng);
    DrawWall(cr, look.wall, look.crowdA, w, h, h * k_wallTop, detail::OutlineWidth(h * 0.1), rng);
    return canvas.Finish();
}

Image PaintWallBand(int widthPx, int heightPx, std::uint32_t seed)
{
    detail::CheckEdge("PaintWallBand", "widthPx", widthPx);
    detail::CheckEdge("PaintWallBand", "heightPx", heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    Rng rng(detail::HashMix(0x77616c6cull, seed));
    // Painted in greys so that a sprite tint gives the wall its colour; the marks stay greys too
    // and read as a lighter and a darker tone of that colour.
    DrawWall(cr, Color::Hex(0xe4e4e4), Color::Hex(0x8c8c8c), widthPx, heightPx, 0.0,
             detail::OutlineWidth(heightPx * 0.6), rng);
    Image band = canvas.Finish();
    // The shades, outline and highlights carry a tinge of their own; the tint alone colours the wall.
    for (std::uint32_t& p : band.pixels)
    {
        const double r = (p >> 16) & 0xffu;
        const double g = (p >> 8) & 0xffu;
        const double b = p & 0xffu;
        // A weighted mean by brightness: 200, 100, 50 becomes 124. The weights add up to 1, so the
        // grey never exceeds the largest channel; in premultiplied pixels it therefore stays
        // within alpha, which is kept as it is.
        const auto grey = static_cast<std::uint32_t>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
        p = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
    }
    return band;
}

Image PaintBanner(const BannerLook& look, int widthPx, int heightPx)
{
    detail::CheckEdge("PaintBanner", "widthPx", widthPx);
    detail::CheckEdge("PaintBanner", "heightPx", heightPx);
    // Refuses a bad pattern here, because the switch in DrawBanner would quietly take any large
    // index for the chevron.
    detail::CheckIndex("PaintBanner", "BannerLook.pattern", look.pattern, k_bannerPatternCount);
    detail::Canvas canvas(widthPx, heightPx);
    DrawBanner(canvas.Cr(), look, widthPx, heightPx);
    return canvas.Finish();
}

} // namespace engine::art
