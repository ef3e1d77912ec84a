/*
 * Turns a text request into one premultiplied image using SDL_ttf. Rasterise gets a font from the
 * cache in Impl, breaks the text into lines, measures them to size the image, then renders each
 * line and composites it at its aligned position. Fonts are cached by face, size and outline, and
 * a failed start or face is remembered so that it is reported once rather than on each request.
 * Measuring uses the plain font; the outline is added as a margin around the block.
 */
#include "engine/ui/TextRasteriser.h"

#include "engine/log/Logger.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine::ui
{

namespace
{

constexpr const char* k_tag = "UI";

std::uint8_t ToByte(float channel)
{
    // Clamping first keeps the conversion within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color, bool opaque)
{
    // An opaque colour ignores its own alpha, leaving the glyph coverage alone to decide the alpha
    // of the rendered pixels.
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), opaque ? std::uint8_t{255} : ToByte(color.a)};
}

/// Draws a straight-alpha ARGB8888 surface over a premultiplied image at (x, y).
void Composite(engine::Image& target, SDL_Surface* source, int x, int y)
{
    SDL_Surface* argb = source;
    // The loop below reads each pixel as 32 bits with alpha on top, so other formats are converted
    // first. If that fails, nothing is drawn and the caller still owns its surface.
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb)
        {
            return;
        }
    }
    SDL_LockSurface(argb);
    const auto* bytes = static_cast<const std::uint8_t*>(argb->pixels);
    for (int sy = 0; sy < argb->h; ++sy)
    {
        const int ty = y + sy;
        // Rows and columns outside the target are skipped, so a glyph surface larger than the
        // measured block cannot write past the image.
        if (ty < 0 || ty >= target.height)
        {
            continue;
        }
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(sy) * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx)
        {
            const int tx = x + sx;
            if (tx < 0 || tx >= target.width)
            {
                continue;
            }
            const std::uint32_t s = row[sx];
            const std::uint32_t a = s >> 24;
            if (a == 0)
            {
                continue;
            }
            auto premul = [a](std::uint32_t c)
            {
                // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 becomes
                // 100.
                return (c * a + 127) / 255;
            };
            const std::uint32_t r = premul((s >> 16) & 0xff);
            const std::uint32_t g = premul((s >> 8) & 0xff);
            const std::uint32_t b = premul(s & 0xff);
            std::uint32_t& d = target.At(tx, ty);
            const std::uint32_t keep = 255 - a;
            auto over = [keep](std::uint32_t src, std::uint32_t dst)
            {
                // Source-over for premultiplied colours. The source is at most a and the kept part
                // at most 255 - a, so the sum fits a byte and cannot spill into the next channel
                // when packed. With alpha 128, a source of 100 over 255 gives 100 + 127 = 227.
                return src + (dst * keep + 127) / 255;
            };
            d = (over(a, d >> 24) << 24) | (over(r, (d >> 16) & 0xff) << 16) |
                (over(g, (d >> 8) & 0xff) << 8) | over(b, d & 0xff);
        }
    }
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the original surface belongs to the caller.
    if (argb != source)
    {
        SDL_FreeSurface(argb);
    }
}

int TextWidth(TTF_Font* font, const std::string& text)
{
    int w = 0;
    int h = 0;
    // Empty text and a failed measurement both count as width 0, which Rasterise relies on to
    // detect a block with nothing to draw.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
    {
        return 0;
    }
    return w;
}

/// Splits at '\n' and, with a wrap width, between words so that lines fit; a word wider than
/// the width keeps a line of its own.
std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing '\n' yields a last empty line: "a\n" gives "a" and
    // "". When no break is left, end is the text size and the next start passes it, ending the
    // loop.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view paragraph = text.substr(start, end - start);
        if (wrapWidth <= 0)
        {
            lines.emplace_back(paragraph);
        }
        else
        {
            std::string line;
            std::size_t pos = 0;
            // Inclusive for the same reason: an empty paragraph still makes one pass and adds one
            // empty line, so blank lines survive wrapping.
            while (pos <= paragraph.size())
            {
                std::size_t space = paragraph.find(' ', pos);
                if (space == std::string_view::npos)
                {
                    space = paragraph.size();
                }
                const std::string word(paragraph.substr(pos, space - pos));
                const std::string candidate = line.empty() ? word : line + " " + word;
                // The first word of a line is taken unmeasured, so a word that is too wide still
                // makes progress. If "one two" fits but "one two six" does not, the lines are "one
                // two" and "six". Two spaces in a row produce an empty word, which keeps the extra
                // space within a line.
                if (line.empty() || TextWidth(font, candidate) <= wrapWidth)
                {
                    line = candidate;
                }
                else
                {
                    lines.push_back(line);
                    line = word;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

struct TextRasteriser::Impl
{
    // Indexed by the numeric value of FontFace, as is failed, so the order must match the enum.
    std::array<std::string, 2> paths{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    std::array<bool, 2> failed{};
    // Owns the open fonts, keyed by face, pixel size and outline width. The outline is a setting
    // of the font object, so each width needs its own entry.
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    bool started = false;
    bool startFailed = false;

    ~Impl()
    {
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        for (auto& [key, font] : fonts)
        {
            TTF_CloseFont(font);
        }
        if (started)
        {
            TTF_Quit();
        }
    }

    TTF_Font* Font(FontFace face, int size, int outline)
    {
        const int faceIndex = static_cast<int>(face);
        const auto key = std::make_tuple(faceIndex, size, outline);
        if (auto it = fonts.find(key); it != fonts.end())
        {
            return it->second;
        }
        // SDL_ttf starts with the first font needed. A failed start is not tried again, so the
        // error is logged once.
        if (!started && !startFailed)
        {
            started = TTF_Init() == 0;
            if (!started)
            {
                startFailed = true;
                Logger::Default().Write(LogSeverity::Error, k_tag,
                                        std::string("SDL_ttf could not start, texts stay empty: ") +
                                            TTF_GetError());
            }
        }
        if (!started || failed[static_cast<std::size_t>(faceIndex)])
        {
            return nullptr;
        }
        const std::string& path = paths[static_cast<std::size_t>(faceIndex)];
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font)
        {
            // One failure blocks further opening for the whole face at any size, until SetFacePath
            // clears the flag; sizes already cached are still returned above.
            failed[static_cast<std::size_t>(faceIndex)] = true;
            Logger::Default().Write(LogSeverity::Error, k_tag,
                                    "cannot open font \"" + path + "\" (" + TTF_GetError() +
                                        "): install fonts-dejavu-core or set the face's path with "
                                        "TextRasteriser::SetFacePath; texts in this face stay empty");
            return nullptr;
        }
        TTF_SetFontOutline(font, outline);
        fonts.emplace(key, font);
        return font;
    }
};

TextRasteriser::TextRasteriser() : m_impl(std::make_unique<Impl>()) {}

TextRasteriser::~TextRasteriser() = default;

void TextRasteriser::SetFacePath(FontFace face, std::string path)
{
    const auto index = static_cast<std::size_t>(face);
    // Every cached size and outline of the face is closed, otherwise the old file would stay in
    // use. Erasing returns the next iterator, since the erased one is no longer valid.
    for (auto it = m_impl->fonts.begin(); it != m_impl->fonts.end();)
    {
        if (std::get<0>(it->first) == static_cast<int>(index))
        {
            TTF_CloseFont(it->second);
            it = m_impl->fonts.erase(it);
        }
        else
        {
            ++it;
        }
    }
    m_impl->paths[index] = std::move(path);
    // Lets a face that failed before be opened again from the new path.
    m_impl->failed[index] = false;
}

engine::Image TextRasteriser::Rasterise(const TextRasterRequest& request)
{
    if (request.text.empty() || request.pixelSize <= 0)
    {
        return {};
    }
    TTF_Font* font = m_impl->Font(request.face, request.pixelSize, 0);
    if (!font)
    {
        return {};
    }
    const int outline = std::max(0, request.outlinePixels);
    TTF_Font* outlineFont = outline > 0 ? m_impl->Font(request.face, request.pixelSize, outline) : nullptr;

    // Leaves room for the outline on both sides: a width of 200 with outline 2 wraps at 196. The
    // minimum of 1 keeps a narrow width from turning into 0, which would switch wrapping off.
    const int wrap = request.wrapWidth > 0 ? std::max(1, request.wrapWidth - 2 * outline) : 0;
    const std::vector<std::string> lines = BreakLines(font, request.text, wrap);
    std::vector<int> widths;
    int blockWidth = 0;
    for (const std::string& line : lines)
    {
        widths.push_back(TextWidth(font, line));
        blockWidth = std::max(blockWidth, widths.back());
    }
    if (blockWidth == 0)
    {
        return {};
    }
    const int lineSkip = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * request.lineSpacing)));
    const int lineHeight = TTF_FontHeight(font);
    const int count = static_cast<int>(lines.size());
    // The last line needs its full height rather than a skip: 3 lines with skip 28, height 30 and
    // outline 2 give 2 * 28 + 30 + 4 = 90.
    engine::Image image(blockWidth + 2 * outline, (count - 1) * lineSkip + lineHeight + 2 * outline);

    const SDL_Color fill = ToSdl(request.color, true);
    const SDL_Color edge = ToSdl(request.outlineColor, false);
    for (int i = 0; i < count; ++i)
    {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // Nothing is rendered for a blank line, but its row remains because y comes from the
        // index.
        if (line.empty())
        {
            continue;
        }
        const int free = blockWidth - widths[static_cast<std::size_t>(i)];
        const int x = request.align == HorizontalAlign::Left     ? 0
                      : request.align == HorizontalAlign::Center ? free / 2
                                                                 : free;
        const int y = i * lineSkip;
        if (outlineFont)
        {
            // The outlined glyphs are wider by the outline on each side, so they start at (x, y).
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, line.c_str(), edge))
            {
                Composite(image, s, x, y);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), fill))
        {
            // Drawn after the edge so that the fill lies on top, and shifted by the outline to sit
            // centred within it.
            Composite(image, s, x + outline, y + outline);
            SDL_FreeSurface(s);
        }
    }
    return image;
}

} // namespace engine::ui
