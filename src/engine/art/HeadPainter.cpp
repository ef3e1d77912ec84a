/*
 * Paints a cartoon head from a HeadLook record, and also makes such records from a seed and
 * converts their style enums to and from names. PaintHead checks the look, sets up coordinates in
 * which the head circle has radius 1, and passes one HeadPaint, with its context, colours and
 * random generator, to the part painters. They run from back to front: rear hair, skin, face,
 * front hair, accessories. Hair is made as point lists that FillHair paints. Small random details
 * come from a generator seeded by the look itself, so equal looks give equal heads.
 */
#include "engine/art/HeadPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// [SECTION] index: geometry helpers, face parts, hair styles, accessories, PaintHead, names.
// All head drawing happens in head units: origin at the head circle's centre, 1 = its radius,
// x towards the back of the head (the face looks to -x), y down.

namespace engine::art
{
namespace
{
using detail::Shade;

struct P
{
    double x;
    double y;
};

constexpr double k_pi = 3.14159265358979323846;

P Polar(double degrees, double r)
{
    double a = degrees * k_pi / 180.0;
    return {r * std::cos(a), r * std::sin(a)};
}

P Lerp(P a, P b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Appends `n` samples of a cubic Bezier (excluding p0) to `out`.
void AppendCubic(std::vector<P>& out, P p0, P p1, P p2, P p3, int n)
{
    // Leaving out p0 avoids a doubled point when curves are chained, since the list then ends with
    // it already. The points are taken by value, so a caller may pass `out.back()` even though
    // push_back can move the storage.
    for (int i = 1; i <= n; ++i)
    {
        double t = static_cast<double>(i) / n;
        double u = 1.0 - t;
        out.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                       u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
}

// Appends the contour at radius r(theta) from `from` to `to` degrees (increasing goes over the top
// when from is on the face side, about 180, and to is past 270).
void AppendContour(std::vector<P>& out, double from, double to, const std::function<double(double)>& radius,
                   int n)
{
    // Both ends are included, so n steps give n + 1 points. `to` may be smaller than `from`, which
    // walks the arc backwards, and angles past 360 simply carry on round the circle. `n` must be
    // at least 1, as it divides.
    for (int i = 0; i <= n; ++i)
    {
        double t = from + (to - from) * i / n;
        out.push_back(Polar(t, radius(t)));
    }
}

// Adds a closed outline to the current path without clearing what is already there, so the caller
// must drop leftovers first. Points are joined by straight lines, and curves look smooth just
// because they were sampled finely beforehand.
void PolygonPath(cairo_t* cr, const std::vector<P>& points)
{
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
        {
            cairo_move_to(cr, points[i].x, points[i].y);
        }
        else
        {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    }
    cairo_close_path(cr);
}

// The head: a circle whose lower half is pulled in and flattened a little at the jaw.
void HeadShapePath(cairo_t* cr)
{
    constexpr int k_samples = 160;
    std::vector<P> points;
    points.reserve(k_samples);
    for (int i = 0; i < k_samples; ++i)
    {
        double a = 2.0 * k_pi * i / k_samples;
        double c = std::cos(a);
        double s = std::sin(a);
        // Only the lower half is reshaped, and both formulas agree where s is 0, so the outline
        // has no step. At the chin s is 1, which puts y at 0.9 instead of 1. The upper half stays
        // a true unit circle, which lets hair be described by radii just above 1.
        if (s > 0.0)
        {
            // Flatter and a touch wider towards the chin.
            double y = s * (1.0 - 0.1 * s * s * s);
            double x = c * (1.0 + 0.035 * s);
            points.push_back({x, y});
        }
        else
        {
            points.push_back({c, s});
        }
    }
    PolygonPath(cr, points);
}

// Everything one head's painting needs.
struct HeadPaint
{
    cairo_t* cr;
    // A reference to the caller's record: a HeadPaint must not outlive the HeadLook it was made
    // from.
    const HeadLook& look;
    double lw; // outline width in head units
    Color skin;
    Color hair; // hair colour, grey for coaches
    Color brow;
    // Shared by the part painters and advanced by each draw, so the order in which they run
    // decides the numbers they get.
    detail::Rng rng;
    Vec2 eyeDir; // screen direction (y down), length 0 to 1
};

// [SECTION] Face parts

constexpr P k_frontEye{-0.53, -0.02};
// The midpoint of the two eyes is x = -0.23, on the side the face looks to, and the mouth is
// centred near it; that shift is what turns the head. Lenses, brows and eye wrinkles are placed
// from these eye constants and move with them.
constexpr P k_backEye{0.07, -0.02};
constexpr P k_mouth{-0.25, 0.5};
constexpr P k_ear{0.85, 0.08};

// Reaches x = 1.01, slightly past the head's edge, so it must be painted after the head's outline
// and outside the skin clip.
void PaintEar(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    detail::EllipsePath(cr, k_ear.x, k_ear.y, 0.16, 0.21);
    detail::FillRadial(cr, Shade(h.skin, 0.14), Shade(h.skin, -0.1), k_ear.x - 0.05, k_ear.y - 0.06, 0.26);
    detail::StrokeOutline(cr, h.lw);
    cairo_new_path(cr);
    cairo_move_to(cr, k_ear.x - 0.04, k_ear.y - 0.1);
    cairo_curve_to(cr, k_ear.x + 0.08, k_ear.y - 0.1, k_ear.x + 0.09, k_ear.y + 0.06, k_ear.x - 0.02,
                   k_ear.y + 0.1);
    detail::SetColour(cr, Shade(h.skin, -0.3));
    cairo_set_line_width(cr, h.lw * 0.8);
    cairo_stroke(cr);
}

void PaintBlushAndNose(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    Color blush = Color::Hex(0xf0736e);
    // Both cheeks go into one path and are filled together, which relies on EllipsePath adding to
    // the path rather than replacing it. Skin tones from 5 up get a weaker tint.
    detail::EllipsePath(cr, -0.76, 0.3, 0.13, 0.08);
    detail::EllipsePath(cr, 0.22, 0.3, 0.15, 0.09);
    detail::SetColour(cr, blush, h.look.skinTone >= 5 ? 0.14f : 0.24f);
    cairo_fill(cr);

    // A small round nose, shaded below and lit on top.
    detail::EllipsePath(cr, -0.32, 0.2, 0.11, 0.085);
    detail::SetColour(cr, Shade(h.skin, -0.07));
    cairo_fill(cr);
    cairo_move_to(cr, -0.43, 0.21);
    cairo_curve_to(cr, -0.42, 0.3, -0.25, 0.31, -0.21, 0.23);
    detail::SetColour(cr, Shade(h.skin, -0.4));
    cairo_set_line_width(cr, h.lw * 0.75);
    cairo_stroke(cr);
    detail::CirclePath(cr, -0.35, 0.16, 0.03);
    detail::SetColour(cr, k_highlightColour, 0.55f);
    cairo_fill(cr);
}

void PaintBeard(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    // The edge starts and ends beyond the head, at x = 1.3 and -1.3, and the shape is closed far
    // below the chin. PaintHead's clip to the head outline cuts it to the jaw, so this must be
    // called while that clip is active.
    std::vector<P> edge{{1.3, -0.06}, {0.76, -0.04}};
    AppendCubic(edge, {0.76, -0.04}, {0.74, 0.2}, {0.56, 0.34}, {0.22, 0.34}, 10);
    // Moustache line above the mouth.
    AppendCubic(edge, {0.22, 0.34}, {0.05, 0.3}, {-0.12, 0.33}, {-0.25, 0.36}, 8);
    AppendCubic(edge, {-0.25, 0.36}, {-0.42, 0.32}, {-0.6, 0.3}, {-0.72, 0.36}, 8);
    AppendCubic(edge, {-0.72, 0.36}, {-0.88, 0.38}, {-1.0, 0.3}, {-1.3, 0.28}, 6);
    std::vector<P> shape = edge;
    shape.push_back({-1.3, 1.4});
    shape.push_back({1.3, 1.4});
    PolygonPath(cr, shape);
    detail::FillVertical(cr, Shade(h.hair, 0.08), Shade(h.hair, -0.18), 0.2, 1.0);
    cairo_new_path(cr);
    // Soft inner edge line, then a few strokes of texture.
    cairo_move_to(cr, edge[1].x, edge[1].y);
    for (std::size_t i = 2; i < edge.size() - 1; ++i)
    {
        cairo_line_to(cr, edge[i].x, edge[i].y);
    }
    detail::SetColour(cr, Shade(h.hair, -0.5));
    cairo_set_line_width(cr, h.lw * 0.7);
    cairo_stroke(cr);
    detail::SetColour(cr, Shade(h.hair, -0.35), 0.55f);
    cairo_set_line_width(cr, h.lw * 0.5);
    for (int i = 0; i < 14; ++i)
    {
        double x = h.rng.Range(-0.8, 0.6);
        double y = h.rng.Range(0.55, 0.82);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.02, y + 0.06);
    }
    cairo_stroke(cr);
}

void PaintCoachLines(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    detail::SetColour(cr, Shade(h.skin, -0.38), 0.8f);
    cairo_set_line_width(cr, h.lw * 0.55);
    // Crow's feet at the outer corner of the front eye, bags under both eyes, smile folds.
    for (int i = -1; i <= 1; ++i)
    {
        cairo_move_to(cr, k_frontEye.x - 0.22, k_frontEye.y + i * 0.06);
        cairo_line_to(cr, k_frontEye.x - 0.31, k_frontEye.y + i * 0.09);
    }
    for (P e : {k_frontEye, k_backEye})
    {
        cairo_move_to(cr, e.x - 0.12, e.y + 0.3);
        cairo_curve_to(cr, e.x - 0.05, e.y + 0.34, e.x + 0.05, e.y + 0.34, e.x + 0.12, e.y + 0.3);
    }
    cairo_move_to(cr, -0.5, 0.3);
    cairo_curve_to(cr, -0.56, 0.38, -0.56, 0.46, -0.52, 0.52);
    cairo_move_to(cr, 0.02, 0.3);
    cairo_curve_to(cr, 0.08, 0.38, 0.08, 0.46, 0.04, 0.52);
    cairo_stroke(cr);
}

void PaintMouth(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    const double mx = k_mouth.x;
    const double my = k_mouth.y;
    const Color inside = Color::Hex(0x7a2630);
    const Color tongue = Color::Hex(0xe27a82);
    // The three styles share one pattern: fill the shape, clip to it, paint the inner details
    // freely over its edges, lift the clip, then rebuild the shape and outline it. Outlining under
    // the clip would lose the outer half of the line.
    switch (h.look.mouth)
    {
    case MouthStyle::Grin:
    {
        auto shape = [&]()
        {
            cairo_new_path(cr);
            cairo_move_to(cr, mx - 0.27, my - 0.07);
            cairo_curve_to(cr, mx - 0.14, my - 0.02, mx + 0.14, my - 0.02, mx + 0.27, my - 0.08);
            cairo_curve_to(cr, mx + 0.22, my + 0.24, mx - 0.22, my + 0.25, mx - 0.27, my - 0.07);
            cairo_close_path(cr);
        };
        shape();
        detail::SetColour(cr, inside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, mx - 0.3, my - 0.12, 0.6, 0.14);
        detail::SetColour(cr, k_offWhite);
        cairo_fill(cr);
        detail::EllipsePath(cr, mx + 0.02, my + 0.2, 0.15, 0.08);
        detail::SetColour(cr, tongue);
        cairo_fill(cr);
        cairo_restore(cr);
        shape();
        detail::StrokeOutline(cr, h.lw * 0.85);
        cairo_new_path(cr);
        break;
    }
    case MouthStyle::Grit:
    {
        auto shape = [&]()
        {
            cairo_new_path(cr);
            cairo_move_to(cr, mx - 0.28, my + 0.02);
            cairo_curve_to(cr, mx - 0.2, my - 0.1, mx + 0.2, my - 0.1, mx + 0.28, my + 0.0);
            cairo_curve_to(cr, mx + 0.3, my + 0.12, mx + 0.2, my + 0.16, mx + 0.1, my + 0.14);
            cairo_curve_to(cr, mx + 0.0, my + 0.12, mx - 0.1, my + 0.12, mx - 0.18, my + 0.15);
            cairo_curve_to(cr, mx - 0.28, my + 0.17, mx - 0.32, my + 0.1, mx - 0.28, my + 0.02);
            cairo_close_path(cr);
        };
        shape();
        detail::FillVertical(cr, k_offWhite, Shade(k_offWhite, -0.12), my - 0.08, my + 0.15);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, mx - 0.3, my + 0.045);
        cairo_curve_to(cr, mx - 0.1, my + 0.03, mx + 0.1, my + 0.03, mx + 0.3, my + 0.05);
        for (int i = -2; i <= 2; ++i)
        {
            cairo_move_to(cr, mx + i * 0.1, my - 0.1);
            cairo_line_to(cr, mx + i * 0.1, my + 0.18);
        }
        detail::SetColour(cr, Color::Hex(0xb3aea4));
        cairo_set_line_width(cr, h.lw * 0.45);
        cairo_stroke(cr);
        cairo_restore(cr);
        shape();
        detail::StrokeOutline(cr, h.lw * 0.85);
        cairo_new_path(cr);
        break;
    }
    case MouthStyle::Open:
    {
        auto shape = [&]()
        {
            detail::EllipsePath(cr, mx + 0.01, my + 0.05, 0.15, 0.17);
        };
        shape();
        detail::SetColour(cr, inside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        detail::EllipsePath(cr, mx + 0.02, my + 0.21, 0.13, 0.09);
        detail::SetColour(cr, tongue);
        cairo_fill(cr);
        cairo_rectangle(cr, mx - 0.2, my - 0.15, 0.4, 0.07);
        detail::SetColour(cr, k_offWhite);
        cairo_fill(cr);
        cairo_restore(cr);
        shape();
        detail::StrokeOutline(cr, h.lw * 0.85);
        cairo_new_path(cr);
        break;
    }
    }
}

void PaintEye(HeadPaint& h, P centre, double rx, double ry)
{
    cairo_t* cr = h.cr;
    const Color iris = k_eyeColours[static_cast<std::size_t>(h.look.eyeColour)];
    detail::EllipsePath(cr, centre.x, centre.y, rx, ry);
    detail::FillVertical(cr, k_offWhite, Shade(k_offWhite, -0.12), centre.y - ry, centre.y + ry);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);

    const double irisR = 0.125;
    // The travel is a little longer than would keep the iris whole. For the front eye at a full
    // sideways look it is 0.185 - 0.069 = 0.116, and with the radius of 0.125 the iris passes the
    // eye's edge by about 0.056, where the clip hides it.
    P look{centre.x + h.eyeDir.x * (rx - irisR * 0.55), centre.y + h.eyeDir.y * (ry - irisR * 0.6)};
    detail::CirclePath(cr, look.x, look.y, irisR);
    detail::FillRadial(cr, Shade(iris, 0.25), Shade(iris, -0.25), look.x, look.y + 0.03, irisR);
    detail::SetColour(cr, Shade(iris, -0.5));
    cairo_set_line_width(cr, h.lw * 0.45);
    cairo_stroke(cr);
    detail::CirclePath(cr, look.x, look.y, irisR * 0.5);
    detail::SetColour(cr, k_outlineColour);
    cairo_fill(cr);
    detail::CirclePath(cr, look.x - 0.04, look.y - 0.045, irisR * 0.33);
    detail::SetColour(cr, k_highlightColour);
    cairo_fill(cr);
    detail::CirclePath(cr, look.x + 0.045, look.y + 0.04, irisR * 0.14);
    detail::SetColour(cr, k_highlightColour, 0.85f);
    cairo_fill(cr);

    // The upper lid's shadow gives the eye its depth.
    detail::EllipsePath(cr, centre.x, centre.y - ry * 1.05, rx * 1.2, ry * 0.35);
    detail::SetColour(cr, Shade(h.skin, -0.35), 0.3f);
    cairo_fill(cr);
    cairo_restore(cr);

    detail::EllipsePath(cr, centre.x, centre.y, rx, ry);
    detail::StrokeOutline(cr, h.lw * 0.8);
    cairo_new_path(cr);
    // A heavier upper lid line.
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0.0, 0.0, 1.0, k_pi * 1.12, k_pi * 1.9);
    // The scale is undone before the stroke: the arc is already placed as part of an ellipse,
    // while a pen still scaled by rx and ry would draw a thin line of uneven width.
    cairo_restore(cr);
    detail::SetColour(cr, k_outlineColour);
    cairo_set_line_width(cr, h.lw * 1.35);
    cairo_stroke(cr);
}

void PaintBrow(HeadPaint& h, P eye, double halfWidth, bool innerIsRight)
{
    cairo_t* cr = h.cr;
    // With y down, a negative `arch` bows the brow upwards. For a soft brow over an eye at y =
    // -0.02 the ends lie at -0.35 and the control points at -0.42.
    double y = eye.y - 0.35;
    // `innerIsRight` tells which end points to the nose: the right one for the front eye, the left
    // one for the back eye. An angry brow needs this, since its inner end drops 0.07 while its
    // outer end rises 0.05.
    double inner = innerIsRight ? 1.0 : -1.0;
    double x0 = eye.x - inner * halfWidth; // outer end
    double x1 = eye.x + inner * halfWidth; // inner end
    double width = 0.075;
    double y0 = y + 0.02;
    double y1 = y + 0.02;
    double arch = -0.07;
    switch (h.look.brows)
    {
    case BrowStyle::Soft:
        break;
    case BrowStyle::Thick:
        width = 0.12;
        arch = -0.04;
        break;
    case BrowStyle::Angry:
        width = 0.095;
        y0 = y - 0.05;
        y1 = y + 0.07;
        arch = -0.02;
        break;
    case BrowStyle::Raised:
        y0 -= 0.07;
        y1 -= 0.06;
        arch = -0.12;
        break;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, Lerp({x0, y0}, {x1, y1}, 0.33).x, (y0 + y1) * 0.5 + arch,
                   Lerp({x0, y0}, {x1, y1}, 0.66).x, (y0 + y1) * 0.5 + arch, x1, y1);
    detail::SetColour(cr, h.brow);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void PaintGlasses(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    const Color frame = Color::Hex(0x2d2f3d);
    struct Lens
    {
        P c;
        double rx;
    };
    const std::array<Lens, 2> lenses{Lens{k_frontEye, 0.24}, Lens{k_backEye, 0.26}};
    for (const Lens& lens : lenses)
    {
        detail::EllipsePath(cr, lens.c.x, lens.c.y, lens.rx, 0.26);
    }
    detail::SetColour(cr, Color::Hex(0xcfe7f7), 0.3f);
    cairo_fill_preserve(cr);
    detail::SetColour(cr, frame);
    cairo_set_line_width(cr, h.lw * 1.1);
    cairo_stroke(cr);
    // Bridge and the arm back to the ear.
    cairo_move_to(cr, k_frontEye.x + 0.24, k_frontEye.y - 0.05);
    cairo_curve_to(cr, -0.25, -0.12, -0.22, -0.12, k_backEye.x - 0.26, k_backEye.y - 0.05);
    cairo_move_to(cr, k_backEye.x + 0.26, k_backEye.y - 0.04);
    cairo_line_to(cr, 0.86, -0.02);
    cairo_stroke(cr);
    // Glints.
    detail::SetColour(cr, k_highlightColour, 0.75f);
    cairo_set_line_width(cr, h.lw * 0.7);
    for (const Lens& lens : lenses)
    {
        cairo_move_to(cr, lens.c.x - lens.rx * 0.55, lens.c.y - 0.05);
        cairo_line_to(cr, lens.c.x - lens.rx * 0.2, lens.c.y - 0.18);
    }
    cairo_stroke(cr);
}

// [SECTION] Hair styles

// Fills and outlines a hair shape, then lays a few strands and a gloss band on it.
void FillHair(HeadPaint& h, const std::vector<P>& shape, bool strands)
{
    cairo_t* cr = h.cr;
    // The polygon serves three times, for fill, outline and clip, so neither of the first two may
    // clear it. Strands and gloss can then run past the hair's edge without touching the face.
    PolygonPath(cr, shape);
    detail::FillVertical(cr, Shade(h.hair, 0.18), Shade(h.hair, -0.18), -1.3, 0.4);
    detail::StrokeOutline(cr, h.lw);
    cairo_save(cr);
    cairo_clip(cr);
    if (strands)
    {
        detail::SetColour(cr, Shade(h.hair, -0.3), 0.55f);
        cairo_set_line_width(cr, h.lw * 0.6);
        for (int i = 0; i < 3; ++i)
        {
            double r = 0.8 + 0.08 * i + h.rng.Range(-0.02, 0.02);
            double a0 = (250.0 + h.rng.Range(0.0, 25.0)) * k_pi / 180.0;
            double a1 = (300.0 + h.rng.Range(0.0, 30.0)) * k_pi / 180.0;
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.0, 0.0, r, a0, a1);
            cairo_stroke(cr);
        }
    }
    // Gloss: a light band where the light hits the crown.
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 0.93, 222.0 * k_pi / 180.0, 262.0 * k_pi / 180.0);
    detail::SetColour(cr, Shade(h.hair, 0.55), 0.45f);
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The edge of a hair cap inside the face, from the back end of the contour to the front end.
// `fringe` adds a downward offset across the forehead (s from the temple, 0, to the front, 1).
std::vector<P> Hairline(P backEnd, P frontEnd, bool sideburn, const std::function<double(double)>& fringe)
{
    std::vector<P> line;
    // The first point repeats `backEnd` and the last one equals `frontEnd`. Callers drop the first
    // when joining this line to a contour that ends there.
    line.push_back(backEnd);
    P temple{0.36, -0.44};
    if (sideburn)
    {
        line.push_back({0.88, -0.17});
        line.push_back({0.68, -0.14});
        line.push_back({0.66, 0.1});
        line.push_back({0.52, 0.08});
        AppendCubic(line, {0.52, 0.08}, {0.5, -0.12}, {0.47, -0.34}, temple, 8);
    }
    else
    {
        AppendCubic(line, backEnd, Lerp(backEnd, temple, 0.3), {0.5, -0.34}, temple, 8);
    }
    std::vector<P> forehead;
    forehead.push_back(temple);
    AppendCubic(forehead, temple, {0.12, -0.6}, {-0.3, -0.56}, {-0.5, -0.52}, 24);
    AppendCubic(forehead, {-0.5, -0.52}, {-0.7, -0.48}, {-0.9, -0.4}, frontEnd, 16);
    for (std::size_t i = 1; i < forehead.size(); ++i)
    {
        // s goes from 1/40 to 1 over the 40 points after the temple. With the fade, the offset is
        // untouched up to s = 5/6, is multiplied by 0.6 at s = 0.9, and is 0 at the end.
        double s = static_cast<double>(i) / (forehead.size() - 1);
        P p = forehead[i];
        // Fade the offset out at the front end so the outline meets the contour cleanly.
        double fade = std::min(1.0, (1.0 - s) * 6.0);
        line.push_back({p.x, p.y + fringe(s) * fade});
    }
    return line;
}

// A triangle wave of period 1: 0 at whole numbers, 1 halfway between, and 0.5 at x = 0.25. Taking
// the floor keeps it in step for negative x as well.
double Tri(double x)
{
    double f = x - std::floor(x);
    return 1.0 - std::abs(2.0 * f - 1.0);
}

// Walks the outer contour over the top of the head from the face side to the back, then returns
// along the hairline, giving one closed ring. Angles are degrees with 180 at the face and 270 at
// the crown, so `frontDeg` must be the smaller for the hairline to join up correctly.
std::vector<P> CapHairShape(double frontDeg, double backDeg, bool sideburn,
                            const std::function<double(double)>& radius,
                            const std::function<double(double)>& fringe)
{
    std::vector<P> shape;
    AppendContour(shape, frontDeg, backDeg, radius, 90);
    std::vector<P> line = Hairline(shape.back(), shape.front(), sideburn, fringe);
    shape.insert(shape.end(), line.begin() + 1, line.end());
    return shape;
}

std::vector<P> ShortHair()
{
    // `t` is in degrees but goes straight into sin, so the factor 0.35 yields a ripple about every
    // 18 degrees, and the radius stays between 1.033 and 1.057.
    return CapHairShape(
        195.0, 350.0, true, [](double t) { return 1.045 + 0.012 * std::sin(t * 0.35); },
        [](double s) { return 0.06 * Tri(s * 4.0 + 0.5); });
}

std::vector<P> SpikyHair(HeadPaint& h)
{
    std::vector<P> shape;
    constexpr int k_spikes = 8;
    const double from = 192.0;
    const double to = 352.0;
    const double step = (to - from) / k_spikes;
    for (int i = 0; i < k_spikes; ++i)
    {
        double base = from + i * step;
        shape.push_back(Polar(base, 1.02));
        // Makes the middle spikes the tallest. The first has a lift of about 0.2 and a tip near
        // 1.16, while the fourth has 0.98 and a tip between 1.34 and 1.42.
        double lift = std::sin(k_pi * (i + 0.5) / k_spikes);
        double tip = 1.1 + 0.3 * lift * h.rng.Range(0.8, 1.1);
        // Tips lean back as if the hair were swept by running.
        shape.push_back(Polar(base + step * 0.5 + 6.0, tip));
    }
    shape.push_back(Polar(to, 1.02));
    std::vector<P> line =
        Hairline(shape.back(), shape.front(), true, [](double s) { return 0.13 * Tri(s * 3.0 + 0.5); });
    shape.insert(shape.end(), line.begin() + 1, line.end());
    return shape;
}

std::vector<P> CurlyHair()
{
    // The absolute sine makes rounded bumps that meet in creases, one per 180 / 6.5 = 27.7
    // degrees, or nearly six over the 162-degree span. The fringe repeats the idea with four
    // scallops 0.08 deep.
    return CapHairShape(
        190.0, 352.0, true,
        [](double t) { return 1.07 + 0.075 * std::abs(std::sin((t - 190.0) * k_pi / 180.0 * 6.5)); },
        [](double s) { return 0.08 * std::abs(std::sin(s * k_pi * 4.0)); });
}

// Expects the same shape that FillHair has just painted, since the clip made from it keeps the
// random ringlets within the hair.
void PaintCurls(HeadPaint& h, const std::vector<P>& shape)
{
    cairo_t* cr = h.cr;
    cairo_save(cr);
    PolygonPath(cr, shape);
    cairo_clip(cr);
    // Ringlets: a lit top and a shaded underside on small round tufts.
    for (int i = 0; i < 9; ++i)
    {
        P c = Polar(h.rng.Range(205.0, 335.0), h.rng.Range(0.72, 0.96));
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 0.075, 0.2, 2.9);
        detail::SetColour(cr, Shade(h.hair, -0.3), 0.6f);
        cairo_set_line_width(cr, h.lw * 0.55);
        cairo_stroke(cr);
        cairo_arc(cr, c.x, c.y, 0.07, 3.6, 5.6);
        detail::SetColour(cr, Shade(h.hair, 0.35), 0.5f);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Forms the mass of hair seen around and below the head. The last point, (0.3, 0.5), lies inside
// the head, where the skin painted afterwards hides it. At radius 1.1 a thin rim still shows
// beyond the front hair's 1.06.
std::vector<P> LongHairBack(HeadPaint& h)
{
    std::vector<P> shape;
    AppendContour(
        shape, 200.0, 380.0, [](double) { return 1.1; }, 80);
    double sway = h.rng.Range(-0.03, 0.03);
    // Hair falls behind the neck and ends in two soft locks.
    AppendCubic(shape, shape.back(), {1.16, 0.5}, {1.16, 0.85}, {1.04 + sway, 1.06}, 12);
    AppendCubic(shape, shape.back(), {0.98, 1.12}, {0.88, 1.08}, {0.84, 1.0}, 8);
    AppendCubic(shape, shape.back(), {0.78, 1.08}, {0.64, 1.08}, {0.58, 0.96}, 8);
    shape.push_back({0.3, 0.5});
    return shape;
}

// Has its own fringe in place of Hairline's, and its contour runs to 388 degrees, which is 28
// degrees below the horizontal at the back. The hair therefore covers the ear's position, and
// PaintHead leaves the ear out.
std::vector<P> LongHairFront()
{
    std::vector<P> shape;
    AppendContour(
        shape, 193.0, 388.0, [](double) { return 1.06; }, 90);
    P back = shape.back();
    std::vector<P> line{back, {0.66, 0.44}, {0.52, 0.1}};
    AppendCubic(line, {0.52, 0.1}, {0.5, -0.1}, {0.48, -0.32}, {0.36, -0.44}, 8);
    // A side-swept fringe across the forehead.
    AppendCubic(line, {0.36, -0.44}, {0.1, -0.44}, {-0.3, -0.36}, {-0.62, -0.36}, 20);
    AppendCubic(line, {-0.62, -0.36}, {-0.8, -0.36}, {-0.92, -0.32}, shape.front(), 10);
    shape.insert(shape.end(), line.begin() + 1, line.end());
    return shape;
}

std::vector<P> BunHair()
{
    return CapHairShape(
        196.0, 350.0, true, [](double) { return 1.03; }, [](double) { return 0.0; });
}

void PaintBun(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    // The centre lies at 1.1 and the radius is 0.28, so the bun's lower part reaches in to 0.82,
    // behind the head that is painted over it. PaintBunTie uses the same 298 degrees, and the two
    // must change together.
    P c = Polar(298.0, 1.1);
    detail::CirclePath(cr, c.x, c.y, 0.28);
    detail::FillRadial(cr, Shade(h.hair, 0.2), Shade(h.hair, -0.2), c.x - 0.08, c.y - 0.1, 0.4);
    detail::StrokeOutline(cr, h.lw);
    cairo_new_path(cr);
    detail::SetColour(cr, Shade(h.hair, -0.32), 0.7f);
    cairo_set_line_width(cr, h.lw * 0.6);
    cairo_arc(cr, c.x, c.y, 0.17, 3.6, 5.9);
    cairo_stroke(cr);
    cairo_arc(cr, c.x + 0.02, c.y + 0.03, 0.09, 0.3, 2.8);
    cairo_stroke(cr);
}

void PaintBunTie(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    cairo_save(cr);
    P c = Polar(298.0, 0.9);
    cairo_translate(cr, c.x, c.y);
    // Adding 90 degrees lays the tie across the line from the head's centre to the bun; in this
    // frame the band spans radii 0.86 to 0.96.
    cairo_rotate(cr, (298.0 + 90.0) * k_pi / 180.0);
    detail::RoundedRectPath(cr, -0.18, -0.06, 0.36, 0.1, 0.04);
    detail::FillVertical(cr, Shade(h.look.accent, 0.2), Shade(h.look.accent, -0.2), -0.06, 0.04);
    detail::StrokeOutline(cr, h.lw * 0.8);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void PaintMohawk(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    // Shaved sides: a faint stubble tint where the short cut would be.
    std::vector<P> shaved = CapHairShape(
        196.0, 350.0, true, [](double) { return 1.0; }, [](double) { return 0.0; });
    cairo_save(cr);
    HeadShapePath(cr);
    cairo_clip(cr);
    PolygonPath(cr, shaved);
    detail::SetColour(cr, h.hair, 0.3f);
    cairo_fill(cr);
    cairo_restore(cr);

    std::vector<P> crest;
    constexpr int k_spikes = 6;
    const double from = 214.0;
    const double to = 338.0;
    const double step = (to - from) / k_spikes;
    crest.push_back(Polar(from, 0.9));
    for (int i = 0; i < k_spikes; ++i)
    {
        double base = from + i * step;
        crest.push_back(Polar(base, 1.0));
        double lift = 0.6 + 0.4 * std::sin(k_pi * (i + 0.5) / k_spikes);
        crest.push_back(Polar(base + step * 0.5 + 5.0, 1.0 + 0.42 * lift * h.rng.Range(0.85, 1.05)));
    }
    crest.push_back(Polar(to, 1.0));
    // Runs from the back to the front at radius 0.84 to form the crest's inner edge, so the
    // outline closes into a strip.
    AppendContour(
        crest, to, from, [](double) { return 0.84; }, 30);
    FillHair(h, crest, false);
}

void PaintCap(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    const Color cap = h.look.accent;
    std::vector<P> dome;
    AppendContour(
        dome, 186.0, 354.0, [](double) { return 1.07; }, 80);
    std::vector<P> edge;
    edge.push_back(dome.back());
    AppendCubic(edge, dome.back(), {0.6, -0.3}, {-0.5, -0.4}, dome.front(), 30);
    dome.insert(dome.end(), edge.begin() + 1, edge.end());
    PolygonPath(cr, dome);
    detail::FillVertical(cr, Shade(cap, 0.22), Shade(cap, -0.22), -1.1, -0.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Band along the lower edge, panel seams, and a round badge on the front panel.
    cairo_new_path(cr);
    cairo_move_to(cr, edge.front().x, edge.front().y);
    for (P p : edge)
    {
        cairo_line_to(cr, p.x, p.y);
    }
    detail::SetColour(cr, Shade(cap, -0.3));
    // Half of this width falls outside the dome and is clipped, leaving a band about 0.08 high.
    cairo_set_line_width(cr, 0.16);
    cairo_stroke(cr);
    detail::SetColour(cr, Shade(cap, -0.35), 0.8f);
    cairo_set_line_width(cr, h.lw * 0.6);
    P top = Polar(266.0, 1.07);
    for (double x : {-0.55, 0.45})
    {
        cairo_move_to(cr, top.x, top.y);
        cairo_curve_to(cr, x * 0.6, -0.95, x, -0.6, x * 1.1, -0.34);
    }
    cairo_stroke(cr);
    detail::CirclePath(cr, -0.5, -0.62, 0.15);
    detail::SetColour(cr, k_offWhite);
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, h.lw * 0.6);
    cairo_new_path(cr);
    detail::StarPath(cr, -0.5, -0.62, 0.11, 0.045, 5, -8.0);
    detail::SetColour(cr, cap);
    cairo_fill(cr);
    cairo_restore(cr);
    // The dome's path was consumed while the details were painted, so it is built again, and
    // outlined without the clip to get the full line width.
    PolygonPath(cr, dome);
    detail::StrokeOutline(cr, h.lw);
    cairo_new_path(cr);
    detail::CirclePath(cr, top.x, top.y, 0.07);
    detail::SetColour(cr, Shade(cap, -0.15));
    cairo_fill_preserve(cr);
    detail::StrokeOutline(cr, h.lw * 0.7);
    cairo_new_path(cr);

    // The brim points the way the face looks.
    cairo_move_to(cr, -0.52, -0.36);
    cairo_curve_to(cr, -0.9, -0.42, -1.2, -0.38, -1.3, -0.26);
    cairo_curve_to(cr, -1.3, -0.18, -1.14, -0.14, -0.98, -0.16);
    cairo_curve_to(cr, -0.8, -0.18, -0.62, -0.22, -0.48, -0.25);
    cairo_close_path(cr);
    detail::FillVertical(cr, Shade(cap, -0.05), Shade(cap, -0.35), -0.42, -0.14);
    detail::StrokeOutline(cr, h.lw);
    cairo_new_path(cr);
}

void PaintHeadband(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    cairo_save(cr);
    // The band is drawn from x = -1.2 to 1.2 and trimmed by this circle, which lies just outside
    // the short hair's 1.057 and the long hair's 1.06, so the band seems to wrap round them.
    detail::CirclePath(cr, 0.0, 0.0, 1.08);
    cairo_clip(cr);
    cairo_move_to(cr, -1.2, -0.55);
    cairo_curve_to(cr, -0.5, -0.5, 0.4, -0.54, 1.2, -0.68);
    cairo_line_to(cr, 1.2, -0.5);
    cairo_curve_to(cr, 0.4, -0.36, -0.5, -0.32, -1.2, -0.37);
    cairo_close_path(cr);
    detail::FillVertical(cr, Shade(h.look.accent, 0.2), Shade(h.look.accent, -0.2), -0.6, -0.35);
    detail::StrokeOutline(cr, h.lw * 0.85);
    cairo_new_path(cr);
    cairo_move_to(cr, -1.2, -0.47);
    cairo_curve_to(cr, -0.5, -0.42, 0.4, -0.45, 1.2, -0.6);
    detail::SetColour(cr, k_offWhite, 0.85f);
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintScalpShine(HeadPaint& h)
{
    cairo_t* cr = h.cr;
    cairo_save(cr);
    cairo_translate(cr, -0.3, -0.68);
    cairo_rotate(cr, -0.35);
    detail::EllipsePath(cr, 0.0, 0.0, 0.3, 0.1);
    detail::SetColour(cr, k_highlightColour, 0.45f);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Has to run before the palette tables are indexed with these values. The limits 8, 4 and 3 are
// written by hand, so a new hair, brow or mouth style needs them raised here, along with the name
// tables and the ranges in MakeHeadLook.
void CheckLook(const HeadLook& look)
{
    detail::CheckIndex("PaintHead", "HeadLook.skinTone", look.skinTone, static_cast<int>(k_skinTones.size()));
    detail::CheckIndex("PaintHead", "HeadLook.hairColour", look.hairColour,
                       static_cast<int>(k_hairColours.size()));
    detail::CheckIndex("PaintHead", "HeadLook.eyeColour", look.eyeColour,
                       static_cast<int>(k_eyeColours.size()));
    detail::CheckIndex("PaintHead", "HeadLook.hair", static_cast<int>(look.hair), 8);
    detail::CheckIndex("PaintHead", "HeadLook.brows", static_cast<int>(look.brows), 4);
    detail::CheckIndex("PaintHead", "HeadLook.mouth", static_cast<int>(look.mouth), 3);
}

// memcpy reads the exact bit pattern without breaking the aliasing rules. Colours that differ by
// the smallest step, even 0 and -0, are therefore hashed as different values.
std::uint64_t FloatBits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

std::uint64_t LookSeed(const HeadLook& look)
{
    std::uint64_t h = 0x6e6f6767696eull;
    // A coach's hair is grey whatever the record says, so its colour must not move the details.
    const int hairColour = look.coach ? 0 : look.hairColour;
    // A new HeadLook field that should vary the details has to be added here, and changing the
    // order changes existing heads. Picture size, facing and gaze are not included, so a spiky
    // head keeps the same spikes at 64 px and 512 px and while its eyes move.
    for (std::uint64_t v :
         {static_cast<std::uint64_t>(look.skinTone), static_cast<std::uint64_t>(look.hair),
          static_cast<std::uint64_t>(hairColour), static_cast<std::uint64_t>(look.eyeColour),
          static_cast<std::uint64_t>(look.brows), static_cast<std::uint64_t>(look.mouth),
          static_cast<std::uint64_t>(look.beard), static_cast<std::uint64_t>(look.headband),
          static_cast<std::uint64_t>(look.glasses), static_cast<std::uint64_t>(look.coach),
          FloatBits(look.accent.r), FloatBits(look.accent.g), FloatBits(look.accent.b)})
    {
        h = detail::HashMix(h, v);
    }
    return h;
}

} // namespace

// [SECTION] PaintHead

Image PaintHead(const HeadLook& look, int sizePx, bool facingRight, Vec2 lookDir)
{
    detail::CheckEdge("PaintHead", "sizePx", sizePx);
    CheckLook(look);
    // Calls itself once with facingRight false. The x of the gaze is negated because the flip will
    // reverse it again: {1, 0} is painted as {-1, 0} and ends up looking right.
    if (facingRight)
    {
        // Paint the left-facing head looking the mirrored way, then mirror the pixels: the two sides
        // are then exact mirror images of each other.
        Image image = PaintHead(look, sizePx, false, {-lookDir.x, lookDir.y});
        detail::FlipHorizontal(image);
        return image;
    }

    detail::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.Cr();
    const double size = sizePx;
    const double radius = size * k_headCircleRadius;
    cairo_translate(cr, size * k_headCircleCentreX, size * k_headCircleCentreY);
    cairo_scale(cr, radius, radius);

    // `lookDir` has y up while the canvas has y down.
    Vec2 screenDir{lookDir.x, -lookDir.y};
    // Only the direction of the gaze counts, not its length. Vectors shorter than about 0.0001 are
    // too small to normalise reliably and give a mild glance to the front, 0.45 of the full
    // travel.
    Vec2 eyeDir = screenDir.SqrLength() > 1e-8f ? screenDir.Normalized() : Vec2{-0.45f, 0.0f};
    Color hair = look.coach ? k_coachHair : k_hairColours[static_cast<std::size_t>(look.hairColour)];
    // OutlineWidth gives pixels, and dividing by the radius turns them into head units, which
    // keeps the line's width right under the scale.
    HeadPaint h{cr,
                look,
                detail::OutlineWidth(size) / radius,
                k_skinTones[static_cast<std::size_t>(look.skinTone)],
                hair,
                look.coach ? Shade(hair, -0.35) : Shade(hair, -0.45),
                detail::Rng(LookSeed(look)),
                eyeDir};
    // A coach gets glasses even when the record has none, unless the hair style is the cap;
    // glasses set in the record are kept in either case.
    const bool glasses = look.glasses || (look.coach && look.hair != HairStyle::Cap);

    // Behind the head.
    if (look.hair == HairStyle::Long)
    {
        FillHair(h, LongHairBack(h), false);
    }
    if (look.hair == HairStyle::Bun)
    {
        PaintBun(h);
    }

    // The head and what lies on its skin.
    HeadShapePath(cr);
    detail::FillRadial(cr, Shade(h.skin, 0.2), Shade(h.skin, -0.14), -0.4, -0.5, 1.75);
    cairo_save(cr);
    // Blush, beard and lines may run past the jaw, and the clip trims them to the skin. It also
    // uses up the path, so the shape is built again below for the outline.
    cairo_clip(cr);
    PaintBlushAndNose(h);
    if (look.beard)
    {
        PaintBeard(h);
    }
    if (look.coach)
    {
        PaintCoachLines(h);
    }
    cairo_restore(cr);
    HeadShapePath(cr);
    detail::StrokeOutline(cr, h.lw);
    cairo_new_path(cr);
    if (look.hair != HairStyle::Long)
    {
        PaintEar(h);
    }

    // Comes after the beard, which would otherwise cover the mouth.
    PaintMouth(h);
    PaintEye(h, k_frontEye, 0.185, 0.235);
    PaintEye(h, k_backEye, 0.205, 0.24);

    // Brows sit over a fringe but under a cap's brim.
    const bool browsUnderHair = look.hair == HairStyle::Cap;
    if (browsUnderHair)
    {
        PaintBrow(h, k_frontEye, 0.16, true);
        PaintBrow(h, k_backEye, 0.18, false);
    }
    // CheckLook admits eight values and each has its case here, so no default is needed.
    switch (look.hair)
    {
    case HairStyle::Short:
        FillHair(h, ShortHair(), true);
        break;
    case HairStyle::Spiky:
        FillHair(h, SpikyHair(h), false);
        break;
    case HairStyle::Curly:
    {
        std::vector<P> shape = CurlyHair();
        FillHair(h, shape, false);
        PaintCurls(h, shape);
        break;
    }
    case HairStyle::Long:
        FillHair(h, LongHairFront(), true);
        break;
    case HairStyle::Bald:
        PaintScalpShine(h);
        break;
    case HairStyle::Mohawk:
        PaintMohawk(h);
        break;
    case HairStyle::Bun:
        FillHair(h, BunHair(), true);
        PaintBunTie(h);
        break;
    case HairStyle::Cap:
        FillHair(h, ShortHair(), false);
        PaintCap(h);
        break;
    }
    if (look.headband && look.hair != HairStyle::Cap)
    {
        PaintHeadband(h);
    }
    if (!browsUnderHair)
    {
        PaintBrow(h, k_frontEye, 0.16, true);
        PaintBrow(h, k_backEye, 0.18, false);
    }
    if (glasses)
    {
        PaintGlasses(h);
    }
    return canvas.Finish();
}

// The draws happen in a fixed order and in the same number with and without `coach`, so one seed
// gives both the same face apart from the coach traits. A new draw belongs at the end, or existing
// seeds change. The beard differs by its threshold: a draw of 0.25 is below the coach's 0.35 but
// not below 0.2, so just the coach gets one.
HeadLook MakeHeadLook(std::uint64_t seed, bool coach)
{
    static constexpr std::array<std::uint32_t, 8> k_accents{0xe0463c, 0x2f7fe0, 0x2fae5a, 0xf2b630,
                                                            0x8a4fd8, 0xf07a28, 0x1fb5b0, 0xe24f9a};
    detail::Rng rng(detail::HashMix(seed, 0x4845414400ull));
    HeadLook look;
    look.skinTone = rng.Below(8);
    look.hair = static_cast<HairStyle>(rng.Below(8));
    look.hairColour = rng.Below(6);
    look.eyeColour = rng.Below(5);
    look.brows = static_cast<BrowStyle>(rng.Below(4));
    look.mouth = static_cast<MouthStyle>(rng.Below(3));
    look.beard = rng.Unit() < (coach ? 0.35 : 0.2);
    look.headband = rng.Unit() < 0.12;
    look.glasses = rng.Unit() < 0.1;
    look.coach = coach;
    look.accent = Color::Hex(k_accents[static_cast<std::size_t>(rng.Below(8))]);
    return look;
}

// [SECTION] Names

namespace
{
// The position of a name is the number of its enum value, so these tables must be in the order of
// the enums.
constexpr std::array<std::string_view, 8> k_hairNames{"short", "spiky",  "curly", "long",
                                                      "bald",  "mohawk", "bun",   "cap"};
constexpr std::array<std::string_view, 4> k_browNames{"soft", "thick", "angry", "raised"};
constexpr std::array<std::string_view, 3> k_mouthNames{"grin", "grit", "open"};

// Exact, case-sensitive match; an empty or unknown name gives nullopt, so the caller picks the
// fallback.
template <class E, std::size_t N>
std::optional<E> ParseName(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
        {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value)
{
    // A negative value becomes a huge unsigned number, so one comparison catches values out of
    // range on either side. The "?" returned for them is not in a table and does not parse back.
    auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}
} // namespace

std::string_view ToString(HairStyle style)
{
    return NameOf(k_hairNames, style);
}
std::string_view ToString(BrowStyle style)
{
    return NameOf(k_browNames, style);
}
std::string_view ToString(MouthStyle style)
{
    return NameOf(k_mouthNames, style);
}
std::optional<HairStyle> ParseHairStyle(std::string_view name)
{
    return ParseName<HairStyle>(k_hairNames, name);
}
std::optional<BrowStyle> ParseBrowStyle(std::string_view name)
{
    return ParseName<BrowStyle>(k_browNames, name);
}
std::optional<MouthStyle> ParseMouthStyle(std::string_view name)
{
    return ParseName<MouthStyle>(k_mouthNames, name);
}

} // namespace engine::art
