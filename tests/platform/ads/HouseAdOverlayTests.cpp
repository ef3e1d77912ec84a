/*
 * Tests the overlay that draws a house ad over the game and takes the player's input while it is
 * up. A test presents an ad with a countdown, draws it into a recording context that keeps
 * bounding boxes instead of pixels, and sends key or pointer presses. The overlay answers through
 * its click and close callbacks, which the fixture writes into a list, and through the return
 * value that says whether a press was taken. Pointer tests draw first, because hits are judged
 * against the size last drawn.
 */
#include "platform/ads/HouseAdOverlay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform::testing
{
namespace
{

/// A texture that only knows its size.
class SizedTexture : public engine::Texture
{
public:
    SizedTexture(int w, int h) : m_w(w), m_h(h) {}
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }

private:
    int m_w;
    int m_h;
};

/// Records the draw calls of one frame: their bounding boxes in output pixels. Without textures it
/// refuses to make any, as a renderer that cannot would.
class RecordingContext : public engine::RenderContext
{
public:
    explicit RecordingContext(engine::Vec2 size, bool textures = true) : m_size(size), m_textures(textures) {}

    engine::Vec2 OutputSize() const override { return m_size; }
    engine::TextureHandle CreateTexture(const engine::Image& image) override
    {
        // Counts attempts, including those refused with a null handle.
        ++texturesMade;
        return m_textures ? std::make_shared<SizedTexture>(image.width, image.height) : nullptr;
    }
    void UpdateTexture(const engine::TextureHandle&, const engine::Image&) override {}
    void DrawTexture(const engine::Texture&, const engine::RectF*, const engine::RectF& dst, float,
                     engine::Vec2, bool, bool, engine::Color) override
    {
        // Only the destination rectangle is kept.
        boxes.push_back(dst);
    }
    void DrawTriangles(const engine::Texture*, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices) override
    {
        // A failed ASSERT leaves this method early, so the faulty mesh fails the test and adds no
        // box.
        ASSERT_EQ(indices.size() % 3, 0u);
        for (int index : indices)
        {
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<std::size_t>(index), vertices.size());
        }
        // Starts inside out, so the first vertex replaces all four limits. Vertices (10, 20), (30,
        // 50) and (10, 50) give the box {10, 20, 20, 30}.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const engine::Vertex& v : vertices)
        {
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        boxes.push_back({minX, minY, maxX - minX, maxY - minY});
    }
    void FillRect(const engine::RectF& rect, engine::Color color) override
    {
        boxes.push_back(rect);
        // Filled rectangles alone record a colour, so an index into fills does not match the same
        // index into boxes.
        fills.push_back(color);
    }
    // Clipping is ignored, so drawing outside the output shows up in the boxes and is not hidden
    // by a clip.
    void SetClip(const engine::RectF*) override {}

    std::vector<engine::RectF> boxes;
    std::vector<engine::Color> fills;
    int texturesMade = 0;

private:
    engine::Vec2 m_size;
    bool m_textures;
};

engine::Vec2 Centre(const engine::RectF& rect)
{
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

class HouseAdOverlayTest : public ::testing::Test
{
protected:
    // The callbacks use `calls`, which is declared later and so constructed after the overlay.
    // They must not run until the fixture is complete.
    HouseAdOverlay overlay{[this] { calls.push_back("click"); },
                           [this]
                           {
                               calls.push_back("close");
                           }};
    std::vector<std::string> calls;
};

TEST_F(HouseAdOverlayTest, DrawsNothingAndIgnoresPressesWhileNoAdIsShown)
{
    RecordingContext context({1280, 720});
    overlay.Draw(context);
    EXPECT_TRUE(context.boxes.empty());
    EXPECT_FALSE(overlay.HandlePointer({640, 360}));
    EXPECT_TRUE(calls.empty());
}

// Escape used to reach the pause panel hidden behind the ad.
TEST_F(HouseAdOverlayTest, KeysAndControllerButtonsAreTheAdsWhileItIsShownAndTheCloseOnesCloseIt)
{
    using engine::ControllerButton;
    using engine::InputBinding;
    using engine::Key;
    EXPECT_FALSE(overlay.HandlePress(InputBinding::Of(Key::Escape))) << "no ad: the game's press";

    // With a minute left the ad still takes keys but must not close.
    overlay.Present(false, "title", 60.0);
    EXPECT_TRUE(overlay.HandlePress(InputBinding::Of(Key::Escape))) << "taken, though the countdown runs";
    EXPECT_TRUE(overlay.HandlePress(InputBinding::Of(Key::Space)));
    EXPECT_FALSE(overlay.HandlePress(InputBinding::Of(Key::F1))) << "the debug console stays usable";
    EXPECT_TRUE(calls.empty());

    // Presenting again replaces the running ad and its countdown, which unlocks closing.
    overlay.Present(false, "title", 0.0);
    // The close callback here only records, and nothing dismisses the ad, so it stays up and one
    // Present serves all the bindings.
    for (InputBinding close :
         {InputBinding::Of(Key::Escape), InputBinding::Of(Key::Return), InputBinding::Of(ControllerButton::A),
          InputBinding::Of(ControllerButton::B), InputBinding::Of(ControllerButton::Start),
          InputBinding::Of(ControllerButton::Back)})
    {
        calls.clear();
        EXPECT_TRUE(overlay.HandlePress(close));
        EXPECT_EQ(calls, std::vector<std::string>{"close"});
    }
    calls.clear();
    EXPECT_TRUE(overlay.HandlePress(InputBinding::Of(Key::K)));
    EXPECT_TRUE(calls.empty()) << "other keys do not close it";
}

TEST_F(HouseAdOverlayTest, ShownAdCoversTheOutputWithItsBackdropAndDrawsInsideIt)
{
    for (const bool textures : {true, false})
    {
        // Two wide outputs of different scale and one upright, where the card has far less width
        // to fit in.
        for (const engine::Vec2 size :
             {engine::Vec2{1280, 720}, engine::Vec2{2560, 1440}, engine::Vec2{800, 1200}})
        {
            SCOPED_TRACE(std::string(textures ? "pictures, " : "plain shapes, ") + std::to_string(size.x) +
                         "x" + std::to_string(size.y));
            // 5 seconds draws the locked close button and 0 the enabled one, so the two passes
            // cover both states.
            overlay.Present(false, "title", textures ? 5.0 : 0.0);
            RecordingContext context(size, textures);
            overlay.Draw(context);

            ASSERT_FALSE(context.boxes.empty());
            // The backdrop must be the first thing drawn, or it would cover the card.
            const engine::RectF backdrop = context.boxes.front();
            EXPECT_EQ(backdrop.w, size.x);
            EXPECT_EQ(backdrop.h, size.y);
            EXPECT_LT(context.fills.front().a, 1.0f) << "the game stays visible behind it";
            for (const engine::RectF& box : context.boxes)
            {
                // Half a pixel of tolerance on each side allows for rounding and soft edges.
                EXPECT_GE(box.x, -0.5f);
                EXPECT_GE(box.y, -0.5f);
                EXPECT_LE(box.x + box.w, size.x + 0.5f);
                EXPECT_LE(box.y + box.h, size.y + 0.5f);
            }
            // The close button must lie within both card and title band, and the title text must
            // end before the button begins, at every size.
            const HouseAdLayout layout = HouseAdLayout::For(size);
            EXPECT_GE(layout.closeCentre.x - layout.closeRadius, layout.card.x);
            EXPECT_LE(layout.closeCentre.x + layout.closeRadius, layout.card.x + layout.card.w);
            EXPECT_GE(layout.closeCentre.y - layout.closeRadius, layout.titleBand.y);
            EXPECT_LE(layout.closeCentre.y + layout.closeRadius, layout.titleBand.y + layout.titleBand.h);
            EXPECT_LE(layout.titleText.x + layout.titleText.w, layout.closeCentre.x - layout.closeRadius);
        }
    }
}

TEST_F(HouseAdOverlayTest, PicturesArePaintedOnceAndRepaintedOnlyWhenTheSizeChanges)
{
    overlay.Present(true, "title", 60.0);
    RecordingContext context({1280, 720});
    overlay.Draw(context);
    const int first = context.texturesMade;
    EXPECT_GE(first, 4) << "panel, head, ball, close button; the texts too where fonts exist";
    overlay.Draw(context);
    overlay.Draw(context);
    EXPECT_EQ(context.texturesMade, first);

    // A new context counts from zero, so at least 4 textures here means the pictures were made
    // again and not reused.
    RecordingContext bigger({1920, 1080});
    overlay.Draw(bigger);
    EXPECT_GE(bigger.texturesMade, 4);
}

TEST_F(HouseAdOverlayTest, PressesWhileShown)
{
    struct Case
    {
        const char* name;
        double countdown;
        // Picks the press position from the layout, so the cases follow the card when its
        // proportions change. The lambdas capture nothing and therefore convert to a plain
        // function pointer.
        engine::Vec2 (*where)(const HouseAdLayout&);
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"card body is a click", 5.0, [](const HouseAdLayout& l) { return Centre(l.artwork); }, {"click"}},
        {"locked close button does nothing", 5.0, [](const HouseAdLayout& l) { return l.closeCentre; }, {}},
        {"enabled close button closes", 0.0, [](const HouseAdLayout& l) { return l.closeCentre; }, {"close"}},
        {"backdrop does nothing",
         0.0,
         [](const HouseAdLayout& l) {
             // 10 pixels left of the card and 5 below the top edge: on the backdrop, outside the
             // card.
             return engine::Vec2{l.card.x - 10, 5};
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Overlay and list are shared by all rows, so the calls of the previous row have to go
        // first.
        calls.clear();
        overlay.Present(true, "title", c.countdown);
        RecordingContext context({1920, 1080}); // hit tests use the size last drawn at
        overlay.Draw(context);

        // The layout is computed for the same 1920 x 1080 that was just drawn; another size would
        // put the point elsewhere on the ad.
        EXPECT_TRUE(overlay.HandlePointer(c.where(HouseAdLayout::For({1920, 1080}))))
            << "modal: always consumed";
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(HouseAdOverlayTest, ViewReportsTheCountdownForTheInterface)
{
    overlay.Present(true, "Play now", 3.0);
    // The view is a snapshot and has to be fetched again after each change to the overlay.
    HouseAdView view = overlay.View();
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.rewarded);
    EXPECT_EQ(view.title, "Play now");
    EXPECT_EQ(view.secondsLeft, 3);
    EXPECT_FALSE(view.closeEnabled);

    overlay.Present(false, "Play now", 0.0);
    view = overlay.View();
    EXPECT_EQ(view.secondsLeft, 0);
    EXPECT_TRUE(view.closeEnabled);

    overlay.Dismiss();
    EXPECT_FALSE(overlay.View().visible);
    // Uses the card position from the view taken before Dismiss: the same spot no longer takes the
    // press.
    EXPECT_FALSE(overlay.HandlePointer(Centre(view.layout.card)));
}

} // namespace
} // namespace platform::testing
