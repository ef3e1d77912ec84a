/*
 * Draws panel and button pictures with cairo. PaintPanel and PaintButton check their arguments,
 * draw on a Canvas in layers from back to front and return the copy that Finish() makes.
 * Decoration is drawn inside a clip to the rounded shape, and the outline follows once that clip
 * is lifted, because half its width lies outside the path. LipPx ties the painted button to its
 * NineSliceInset, so both must keep using it.
 */
#include "engine/art/UiPainter.h"

#include "engine/art/Palette.h"
#include "engine/art/detail/Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace engine::art
{
namespace
{
using detail::Shade;

// `who` is the public painter's name, so the exception names the call that failed. The radius may
// exceed half the picture here, since RoundedRectPath shrinks it to fit.
void CheckCommon(std::string_view who, int widthPx, int heightPx, float corner, float outline)
{
    detail::CheckEdge(who, "widthPx", widthPx);
    detail::CheckEdge(who, "heightPx", heightPx);
    detail::CheckRange(who, "cornerRadiusPx", corner, 0.0, detail::k_maxEdgePx);
    detail::CheckRange(who, "outlinePx", outline, 0.0, 64.0);
}

// Nine percent of the height, rounded, with a floor of 2 px for small buttons: 100 px gives 9, 64
// px gives 6 and 10 px gives 2.
int LipPx(int heightPx)
{
    return std::max(2, static_cast<int>(std::lround(heightPx * 0.09)));
}

} // namespace

Image PaintPanel(const PanelLook& look, int widthPx, int heightPx)
{
    CheckCommon("PaintPanel", widthPx, heightPx, look.cornerRadiusPx, look.outlinePx);
    detail::CheckRange("PaintPanel", "titleBarPx", look.titleBarPx, 0, heightPx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double lw = look.outlinePx;
    // Insetting the path by half the line width puts the stroke's outer edge on the picture's
    // edge: a 3 px outline on a 200 px wide panel is centred on x = 1.5 and 198.5.
    const double x = lw * 0.5;
    const double y = lw * 0.5;
    const double w = widthPx - lw;
    const double h = heightPx - lw;
    const double r = look.cornerRadiusPx;

    detail::RoundedRectPath(cr, x, y, w, h, r);
    detail::FillVertical(cr, look.top, look.bottom, y, y + h);
    cairo_save(cr);
    // The clip trims the title bar's square corners to the panel's rounded ones and lasts until
    // cairo_restore.
    cairo_clip_preserve(cr);
    if (look.titleBarPx > 0)
    {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 0.0, widthPx, look.titleBarPx);
        detail::FillVertical(cr, Shade(look.titleBar, 0.2), Shade(look.titleBar, -0.12), 0.0,
                             look.titleBarPx);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, look.titleBarPx);
        cairo_line_to(cr, widthPx, look.titleBarPx);
        detail::SetColour(cr, k_outlineColour);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
        cairo_stroke(cr);
    }
    // Rim light just inside the outline.
    detail::RoundedRectPath(cr, x + lw, y + lw, w - 2.0 * lw, h - 2.0 * lw, std::max(0.0, r - lw));
    detail::SetColour(cr, k_highlightColour, 0.25f);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
    cairo_restore(cr);
    if (lw > 0.0)
    {
        detail::RoundedRectPath(cr, x, y, w, h, r);
        detail::StrokeOutline(cr, lw);
    }
    cairo_new_path(cr);
    return canvas.Finish();
}

Image PaintButton(const ButtonLook& look, int widthPx, int heightPx, bool pressed)
{
    CheckCommon("PaintButton", widthPx, heightPx, look.cornerRadiusPx, look.outlinePx);
    detail::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.Cr();
    const double lw = look.outlinePx;
    const double lip = LipPx(heightPx);
    const double x = lw * 0.5;
    const double w = widthPx - lw;
    const double r = look.cornerRadiusPx;
    const double faceH = heightPx - lw - lip;
    // Pressing moves the face down without resizing it. With height 100, outline 3 and lip 9,
    // faceH is 88: the raised face spans 1.5 to 89.5 and the pressed one 10.5 to 98.5, exactly
    // where the lip shape lies when raised.
    const double faceY = lw * 0.5 + (pressed ? lip : 0.0);
    const Color face = pressed ? Shade(look.face, -0.12) : look.face;

    if (!pressed)
    {
        // The lip: the button's side showing below its face.
        detail::RoundedRectPath(cr, x, lw * 0.5 + lip, w, faceH, r);
        detail::SetColour(cr, Shade(look.face, -0.4));
        cairo_fill_preserve(cr);
        if (lw > 0.0)
        {
            detail::StrokeOutline(cr, lw);
        }
        cairo_new_path(cr);
    }
    detail::RoundedRectPath(cr, x, faceY, w, faceH, r);
    detail::FillVertical(cr, Shade(face, 0.18), Shade(face, -0.1), faceY, faceY + faceH);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    if (pressed)
    {
        // Inner shadow along the top edge.
        cairo_rectangle(cr, 0.0, faceY, widthPx, faceH * 0.3);
        // Both stops share one colour and differ in alpha, so the shadow fades out without a hard
        // lower edge.
        detail::FillVertical(cr, k_outlineColour.WithAlpha(0.25f), k_outlineColour.WithAlpha(0.0f), faceY,
                             faceY + faceH * 0.3);
        cairo_new_path(cr);
    }
    else
    {
        // Gloss over the upper half.
        detail::RoundedRectPath(cr, x + lw * 1.5, faceY + lw * 1.2, w - lw * 3.0, faceH * 0.45,
                                std::max(0.0, r - lw * 1.5));
        detail::FillVertical(cr, k_highlightColour.WithAlpha(0.38f), k_highlightColour.WithAlpha(0.05f),
                             faceY, faceY + faceH * 0.5);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    if (lw > 0.0)
    {
        detail::RoundedRectPath(cr, x, faceY, w, faceH, r);
        detail::StrokeOutline(cr, lw);
    }
    cairo_new_path(cr);
    return canvas.Finish();
}

int NineSliceInset(const PanelLook& look)
{
    // Twice the outline reaches past the rim light, whose inner edge lies 1.9 outline widths in
    // for outlines of 1.25 px or more. The default look gives 24 + 6 = 30.
    return static_cast<int>(std::ceil(look.cornerRadiusPx + look.outlinePx * 2.0f));
}

int NineSliceInset(const ButtonLook& look, int heightPx)
{
    // One inset serves all four edges, so the lip is added even though it shows only at the
    // bottom: the default look at 64 px high gives 24 + 6 = 30.
    return static_cast<int>(std::ceil(look.cornerRadiusPx + look.outlinePx * 2.0f)) + LipPx(heightPx);
}

} // namespace engine::art
