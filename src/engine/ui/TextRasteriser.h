#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui
{

enum class FontFace
{
    Regular, ///< DejaVu Sans: body text
    Bold,    ///< DejaVu Sans Bold: titles, numbers, buttons
};

enum class HorizontalAlign
{
    Left,
    Center,
    Right,
};

enum class VerticalAlign
{
    Top,
    Middle,
    Bottom,
};

/// What to rasterise; sizes in output pixels.
struct TextRasterRequest
{
    std::string_view text; ///< UTF-8; '\n' breaks lines
    FontFace face = FontFace::Regular;
    int pixelSize = 24;
    Color color;           ///< alpha ignored: the drawing tint carries it
    int outlinePixels = 0; ///< 0: no outline
    Color outlineColor = Color::Hex(0x1b1b24);
    float lineSpacing = 1.0f;                      ///< multiple of the font's line height
    HorizontalAlign align = HorizontalAlign::Left; ///< of lines within the block
    int wrapWidth = 0; ///< 0: no wrapping; else words wrap to lines of at most this width
};

/// Turns text into pixels with SDL_ttf; fonts are opened on first use and kept. Main thread only.
class TextRasteriser
{
public:
    TextRasteriser();
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    /// Font file of a face (defaults: the DejaVu fonts under /usr/share/fonts/truetype/dejavu).
    void SetFacePath(FontFace face, std::string path);
    /// The text's tight block (every line, the outline included) as a premultiplied image;
    /// empty for empty text or when the font cannot be opened (logged once per face).
    engine::Image Rasterise(const TextRasterRequest& request);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine::ui
