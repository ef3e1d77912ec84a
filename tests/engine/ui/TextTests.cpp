/*
 * Checks when a label's text is turned into pixels again, what then happens to its texture, and
 * where the block lands in its rectangle. A single label is built with the fixture; tests change
 * it, draw a frame and only then read its pixel size, the rasterisation counters or the calls in
 * the fake context. The idea running through the cases is that whatever ends up in the pixels
 * costs a new raster, while position, alpha and tint are applied at draw time.
 */
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <cctype>
#include <functional>

namespace ui_test
{
namespace
{

using engine::Color;
using engine::Vec2;
using engine::ui::FontFace;
using engine::ui::HorizontalAlign;
using engine::ui::Text;
using engine::ui::VerticalAlign;

class TextFixture : public UiFixture
{
public:
    // The tests below depend on these values. The rectangle of 400 x 200 at (100, 100) sets the
    // alignment and wrapping numbers, and each TextChanges case that expects a new raster must
    // differ from the text, face, size and outline set here.
    Text& MakeLabel(const std::string& name, const std::string& text)
    {
        engine::GameObject& o = Node(name, *canvasObject, {0, 0}, {100, 100}, {400, 200});
        Text& t = o.AddComponent<Text>();
        t.SetText(text);
        t.SetFace(FontFace::Bold);
        t.SetFontSize(48);
        t.SetOutline(2);
        return t;
    }
    // Counts textured draws in the last frame only, since DrawFrame clears the calls. With no
    // sprites in these tests, that is the label's draw.
    int TextureDraws() const
    {
        int n = 0;
        for (const DrawCall& c : context.calls)
        {
            n += c.kind == DrawCall::Kind::Texture ? 1 : 0;
        }
        return n;
    }

    // The base class is constructed first, so canvasObject is already set when this initialiser
    // runs.
    Text& label = MakeLabel("Score", "3 : 1");
};

TEST_F(TextFixture, UnchangedTextIsRasterisedAndUploadedOnce)
{
    DrawFrame();
    EXPECT_EQ(label.RasterisationCount(), 1u);
    EXPECT_GT(label.PixelWidth(), 0) << "the font was found and drew glyphs";
    EXPECT_EQ(context.created, 1);
    for (int i = 0; i < 5; ++i)
    {
        // Sets an equal string before each frame, as code that refreshes a score every frame
        // would. It must not count as a change.
        label.SetText("3 : 1");
        DrawFrame();
        EXPECT_EQ(TextureDraws(), 1) << "drawn every frame";
    }
    EXPECT_EQ(label.RasterisationCount(), 1u);
    // The system's total equals the label's own count, so nothing else was rasterised.
    EXPECT_EQ(canvases.RasterisationCount(), 1u);
    EXPECT_EQ(context.created, 1);
    EXPECT_EQ(context.updated, 0);
}

struct TextChange
{
    const char* name;
    // Gets the fixture as well as the label, so that a case can change the output size.
    std::function<void(Text&, TextFixture&)> apply;
    // How much the label's count must grow, not its total, which already includes the first frame.
    std::uint64_t rasterisations;
};

class TextChanges : public TextFixture, public ::testing::WithParamInterface<TextChange>
{
};

TEST_P(TextChanges, RasteriseOnlyWhenThePixelsChange)
{
    const TextChange& change = GetParam();
    DrawFrame();
    const std::uint64_t before = label.RasterisationCount();
    change.apply(label, *this);
    DrawFrame();
    // The second frame after the change catches a label that stays marked as changed and is
    // rasterised every frame.
    DrawFrame();
    EXPECT_EQ(label.RasterisationCount() - before, change.rasterisations) << change.name;
    EXPECT_EQ(context.created, 1) << "a new raster replaces the pixels of the same texture";
    EXPECT_EQ(TextureDraws(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextChanges,
    ::testing::Values(
        TextChange{"new text", [](Text& t, TextFixture&) { t.SetText("4 : 1"); }, 1},
        TextChange{"same text", [](Text& t, TextFixture&) { t.SetText("3 : 1"); }, 0},
        TextChange{"alpha", [](Text& t, TextFixture&) { t.SetAlpha(0.3f); }, 0},
        TextChange{"colour", [](Text& t, TextFixture&) { t.SetColor(Color::Hex(0xffd23f)); }, 1},
        TextChange{"font size", [](Text& t, TextFixture&) { t.SetFontSize(60); }, 1},
        TextChange{"face", [](Text& t, TextFixture&) { t.SetFace(FontFace::Regular); }, 1},
        TextChange{"outline", [](Text& t, TextFixture&) { t.SetOutline(3); }, 1},
        TextChange{"line spacing", [](Text& t, TextFixture&) { t.SetLineSpacing(1.5f); }, 1},
        TextChange{"button tint",
                   [](Text& t, TextFixture&) {
                       // A state tint multiplies at draw time, so pressing a button does not
                       // redraw its caption's glyphs.
                       t.SetStateTint(Color{0.7f, 0.7f, 0.7f, 1});
                   },
                   0},
        TextChange{
            "moved",
            [](Text& t, TextFixture&) {
                t.gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({300, 40});
            },
            0},
        TextChange{"narrower without wrapping",
                   [](Text& t, TextFixture&) {
                       // With wrapping off, the width does not affect where lines break, so a
                       // narrower rectangle leaves the pixels alone.
                       t.gameObject().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({120, 200});
                   },
                   0},
        TextChange{"wrapping turned on", [](Text& t, TextFixture&) { t.SetWrap(true); }, 1},
        TextChange{"output size",
                   [](Text&, TextFixture& f) {
                       // The canvas scale goes from 1 to 1.5, so the glyphs are needed at a larger
                       // pixel size.
                       f.SetOutput({1920, 1080});
                   },
                   1},
        TextChange{"output aspect only",
                   [](Text&, TextFixture& f) {
                       // The scale is min(1600 / 1280, 720 / 720) = 1, the same as before; only
                       // the canvas gets wider.
                       f.SetOutput({1600, 720});
                   },
                   0}),
    [](const ::testing::TestParamInfo<TextChange>& info)
    {
        std::string name = info.param.name;
        for (char& c : name)
        {
            // GoogleTest allows no spaces in test names, so "font size" becomes "font_size"; names
            // must stay distinct after this. The cast matters because isalnum is undefined for
            // negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(TextFixture, OutlineGrowsTheBlockAndShowsTheFillOverTheEdge)
{
    label.SetOutline(0);
    label.SetColor(Color::Hex(0xfdfcf7));
    DrawFrame();
    const int plainWidth = label.PixelWidth();
    const int plainHeight = label.PixelHeight();
    label.SetOutline(3);
    DrawFrame();
    // The outline adds its width on both sides: 3 + 3 = 6 pixels in each direction.
    EXPECT_EQ(label.PixelWidth(), plainWidth + 6);
    EXPECT_EQ(label.PixelHeight(), plainHeight + 6);

    bool fill = false;
    bool edge = false;
    for (std::uint32_t p : context.lastImage.pixels)
    {
        // Pixels hold alpha in the top byte, so the opaque fill 0xfdfcf7 is 0xfffdfcf7. Blended
        // pixels at the glyph edges match neither constant, so only fully opaque ones count.
        fill = fill || p == 0xfffdfcf7u;
        edge = edge || p == 0xff1b1b24u;
    }
    EXPECT_TRUE(fill) << "opaque glyph interiors in the fill colour";
    EXPECT_TRUE(edge) << "opaque outline pixels in the outline colour";
}

TEST_F(TextFixture, WrappingKeepsLinesWithinTheRectangle)
{
    label.SetText("Nice! You have been trained and now you are ready to play");
    label.SetOutline(0);
    DrawFrame();
    const int oneLine = label.PixelHeight();
    // Makes sure the sentence is too long for the 400 wide rectangle; otherwise the wrapped check
    // below would prove nothing.
    EXPECT_GT(label.PixelWidth(), 400);
    label.SetWrap(true);
    DrawFrame();
    EXPECT_LE(label.PixelWidth(), 400);
    // The 6 pixels of slack allow for a block of three lines not being exactly three times as tall
    // as a single one.
    EXPECT_GE(label.PixelHeight(), 3 * oneLine - 6) << "at least three lines";

    label.SetText("one\ntwo");
    // Wrapping is off here, so the line break comes from the newline alone.
    label.SetWrap(false);
    DrawFrame();
    const int twoLines = label.PixelHeight();
    label.SetLineSpacing(2.0f);
    DrawFrame();
    EXPECT_GT(label.PixelHeight(), twoLines + oneLine / 2) << "line spacing opens the gap";
}

struct AlignCase
{
    HorizontalAlign h;
    VerticalAlign v;
    float fx; ///< fraction of the free width left of the block
    // The same for the free height above the block.
    float fy;
};

class TextAlignment : public TextFixture, public ::testing::WithParamInterface<AlignCase>
{
};

TEST_P(TextAlignment, PlacesTheBlockInTheRectangle)
{
    const AlignCase c = GetParam();
    label.SetAlignment(c.h, c.v);
    DrawFrame();
    ASSERT_EQ(TextureDraws(), 1);
    const engine::RectF dst = context.calls.back().dst;
    const float w = static_cast<float>(label.PixelWidth());
    const float h = static_cast<float>(label.PixelHeight());
    // A block 100 wide would start at 100 + (400 - 100) * 0.5 = 250 when centred. Half a pixel of
    // tolerance leaves room for snapping to whole pixels.
    EXPECT_NEAR(dst.x, 100.0f + (400.0f - w) * c.fx, 0.5f);
    EXPECT_NEAR(dst.y, 100.0f + (200.0f - h) * c.fy, 0.5f);
    // Exact equality: at scale 1 the block is drawn at its raster size, without resampling.
    EXPECT_EQ(dst.w, w);
    EXPECT_EQ(dst.h, h);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignment,
    ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
                      AlignCase{HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                      AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom, 1.0f, 1.0f}));

TEST_F(TextFixture, AlphaIsDrawnAsATint)
{
    label.SetColor(Color{1.0f, 0.8f, 0.2f, 0.4f});
    DrawFrame();
    ASSERT_EQ(TextureDraws(), 1);
    EXPECT_FLOAT_EQ(context.calls.back().color.a, 0.4f);
    // The label's green is 0.8, yet the tint's is 1. Sending 0.8 again would apply the colour
    // twice.
    EXPECT_FLOAT_EQ(context.calls.back().color.g, 1.0f) << "the colour itself is in the pixels";
}

TEST_F(TextFixture, MissingFontIsLoggedOnceAndDrawsNothing)
{
    engine::ScopedLogCapture capture;
    // The label uses the bold face, and the path is replaced before the first frame, so no good
    // font has been used yet.
    canvases.Rasteriser().SetFacePath(FontFace::Bold, "/nonexistent/font.ttf");
    DrawFrame();
    // A second frame is needed to show that the failure is not reported again each time the label
    // is drawn.
    DrawFrame();
    EXPECT_EQ(TextureDraws(), 0);
    int lines = 0;
    for (const engine::LogEntry& e : capture.Entries())
    {
        lines += e.message.find("/nonexistent/font.ttf") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace ui_test
