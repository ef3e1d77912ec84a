#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasteriser.h"

#include <cstdint>
#include <string>

namespace engine::ui
{

/// A label. The text is rasterised at the output's pixel size and uploaded once; it is
/// rasterised again only when something that changes its pixels changes: the text, face, size
/// (the canvas scale included), colour (not its alpha, which is applied as a tint), outline,
/// line spacing, alignment of lines, or the wrap width while wrapping. The block of lines is
/// placed in the node's rectangle by the alignment; without wrapping it may overflow it.
/// Not a raycast target unless set.
class Text : public Graphic
{
public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return m_text; }
    /// UTF-8; '\n' breaks lines.
    void SetText(std::string text) { m_text = std::move(text); }
    FontFace Face() const { return m_face; }
    void SetFace(FontFace face) { m_face = face; }
    /// Canvas units (pixels at 720p).
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    HorizontalAlign GetHorizontalAlign() const { return m_horizontal; }
    VerticalAlign GetVerticalAlign() const { return m_vertical; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical)
    {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    /// Multiple of the font's line height.
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    /// Wraps words to the rectangle's width.
    void SetWrap(bool wrap) { m_wrap = wrap; }
    /// A dark edge around the glyphs for titles and numbers; width in canvas units, 0 for none.
    void SetOutline(float width, Color color = Color::Hex(0x1b1b24))
    {
        m_outlineWidth = width;
        m_outlineColor = color;
    }

    /// Rasterisations of this label so far.
    std::uint64_t RasterisationCount() const { return m_rasterisations; }
    /// Size of the last rasterised block in pixels; zero before the first draw.
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }

    void Draw(const GraphicDrawArgs& args) override;

private:
    struct Key
    {
        std::string text;
        FontFace face = FontFace::Regular;
        int pixelSize = 0;
        Color color;
        int outline = 0;
        Color outlineColor;
        float lineSpacing = 1.0f;
        HorizontalAlign align = HorizontalAlign::Left;
        int wrapWidth = 0;
        bool operator==(const Key&) const = default;
    };

    std::string m_text;
    FontFace m_face = FontFace::Regular;
    float m_fontSize = 24.0f;
    HorizontalAlign m_horizontal = HorizontalAlign::Left;
    VerticalAlign m_vertical = VerticalAlign::Top;
    float m_lineSpacing = 1.0f;
    bool m_wrap = false;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor = Color::Hex(0x1b1b24);

    Key m_key;
    bool m_rasterised = false;
    TextureHandle m_texture;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::uint64_t m_rasterisations = 0;
};

} // namespace engine::ui
