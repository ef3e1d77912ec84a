/*
 * Draws a label from a cached texture. Each draw builds a key from all inputs that affect the
 * pixels and rasterises again only when it differs from the stored one; the texture is then placed
 * in the rectangle and tinted. An empty text returns early and leaves the cache as it was.
 */
#include "engine/ui/Text.h"

#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

void Text::Draw(const GraphicDrawArgs& args)
{
    if (m_text.empty())
    {
        return;
    }
    const float unit = args.pixelScale.y;
    Key key;
    key.text = m_text;
    key.face = m_face;
    // Scaled to output pixels and at least 1: size 24 at scale 1.5 gives 36.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize * unit)));
    // Alpha is forced to 1 so that fading a label does not rasterise it again.
    key.color = GetColor().WithAlpha(1.0f);
    key.outline =
        m_outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(m_outlineWidth * unit))) : 0;
    // Without an outline its colour is neutral in the key, so changing it costs nothing.
    key.outlineColor = key.outline > 0 ? m_outlineColor : Color{};
    key.lineSpacing = m_lineSpacing;
    key.align = m_horizontal;
    // Rounded down so that lines do not exceed the rectangle, and at least 1 because 0 means no
    // wrapping.
    key.wrapWidth = m_wrap ? std::max(1, static_cast<int>(std::floor(args.pixelRect.w))) : 0;

    if (!m_rasterised || !(key == m_key))
    {
        TextRasterRequest request;
        request.text = key.text;
        request.face = key.face;
        request.pixelSize = key.pixelSize;
        request.color = key.color;
        request.outlinePixels = key.outline;
        request.outlineColor = key.outlineColor;
        request.lineSpacing = key.lineSpacing;
        request.align = key.align;
        request.wrapWidth = key.wrapWidth;
        const engine::Image image = args.system.Rasteriser().Rasterise(request);
        ++m_rasterisations;
        args.system.CountRasterisation();
        // The request's text is a view into the key, so the key may be moved only after Rasterise
        // has returned. It is stored for an empty result too, which keeps a failing text from
        // being retried on each draw.
        m_key = std::move(key);
        m_rasterised = true;
        m_pixelWidth = image.width;
        m_pixelHeight = image.height;
        if (image.Empty())
        {
            // Dropping the texture keeps the previous text from being drawn in place of the empty
            // one.
            m_texture = nullptr;
        }
        else if (m_texture)
        {
            args.context.UpdateTexture(m_texture, image);
        }
        else
        {
            m_texture = args.context.CreateTexture(image);
        }
    }
    if (!m_texture)
    {
        return;
    }

    const RectF& r = args.pixelRect;
    const auto w = static_cast<float>(m_pixelWidth);
    const auto h = static_cast<float>(m_pixelHeight);
    // A block wider than the rectangle gives a negative difference, so centred text overflows
    // equally: 140 pixels in 100 start 20 to the left.
    const float x = m_horizontal == HorizontalAlign::Left     ? r.x
                    : m_horizontal == HorizontalAlign::Center ? r.x + (r.w - w) * 0.5f
                                                              : r.x + r.w - w;
    const float y = m_vertical == VerticalAlign::Top      ? r.y
                    : m_vertical == VerticalAlign::Middle ? r.y + (r.h - h) * 0.5f
                                                          : r.y + r.h - h;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    const RectF dst{std::round(x), std::round(y), w, h};
    // The texels already hold the text colour, so only the state tint and the alpha left out of
    // the key apply here.
    const Color tint = StateTint();
    const Color color = GetColor();
    args.context.DrawTexture(*m_texture, nullptr, dst, 0.0f, {}, false, false,
                             Color{tint.r, tint.g, tint.b, tint.a * color.a});
}

} // namespace engine::ui
