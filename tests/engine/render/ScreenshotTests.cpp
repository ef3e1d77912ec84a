#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace
{
constexpr Rgb k_blue{0, 0, 255};
constexpr Rgb k_red{255, 0, 0};
constexpr Rgb k_green{0, 255, 0};

/// Pixel tests on both outputs: the software one converts textures at upload, the GL one
/// blends premultiplied pixels, and both must give the same picture.
class OutputTest : public ::testing::TestWithParam<Output>, public RenderFixture
{
protected:
    void SetUp() override
    {
        if (!Open(GetParam()))
        {
            GTEST_SKIP() << "no offscreen GL window on this machine";
        }
    }
    void TearDown() override { Close(); }

    /// A texture whose left half is red and right half green, opaque.
    TextureHandle LeftRedRightGreen()
    {
        Image image = SolidImage(20, 10, {0, 1, 0, 1});
        for (int y = 0; y < image.height; ++y)
        {
            for (int x = 0; x < image.width / 2; ++x)
            {
                image.At(x, y) = 0xffff0000u;
            }
        }
        return renderer->Upload(image);
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(Outputs, OutputTest, ::testing::Values(Output::Headless, Output::OffscreenWindowed),
                         OutputName);

TEST_P(OutputTest, WritesAPngWithSpritesWhereTheCameraPutsThem)
{
    EXPECT_EQ(renderer->PremultipliedBlending(), GetParam() == Output::OffscreenWindowed);
    TextureHandle white = renderer->Upload(SolidImage(4, 4, {1, 1, 1, 1}));
    AddSprite("red", {-1.0f, 0.0f}, {0.4f, 0.4f}, {1, 0, 0, 1}, white);
    AddSprite("green quad", {1.0f, 0.5f}, {0.4f, 0.4f}, {0, 1, 0, 1}); // no texture: a solid quad

    auto shot = ShootNextFrame();
    ASSERT_TRUE(shot->Loaded());
    ASSERT_EQ(shot->Width(), k_width);
    ASSERT_EQ(shot->Height(), k_height);
    EXPECT_TRUE(shot->At(50, 50).Near(k_red)) << shot->At(50, 50);
    EXPECT_TRUE(shot->At(150, 25).Near(k_green)) << shot->At(150, 25);
    // 0.4 units are 20 pixels: just outside each sprite is background.
    EXPECT_TRUE(shot->At(50, 36).Near(k_blue)) << shot->At(50, 36);
    EXPECT_TRUE(shot->At(163, 25).Near(k_blue)) << shot->At(163, 25);
    EXPECT_TRUE(shot->At(5, 95).Near(k_blue)) << shot->At(5, 95);
}

TEST_P(OutputTest, BlendsPremultipliedTexturesTintsAndQuadsOverTheBackground)
{
    // Half-transparent red stored premultiplied: (128, 0, 0, 128). Over blue it must give
    // (128, 0, 127); treating the pixels as straight alpha would give (64, 0, 127).
    TextureHandle halfRed = renderer->Upload(SolidImage(4, 4, {1, 0, 0, 0.5f}));
    TextureHandle white = renderer->Upload(SolidImage(4, 4, {1, 1, 1, 1}));
    AddSprite("half red texture", {-1.5f, 0.0f}, {0.4f, 0.4f}, {1, 1, 1, 1}, halfRed);
    AddSprite("white tinted half red", {-0.5f, 0.0f}, {0.4f, 0.4f}, {1, 0, 0, 0.5f}, white);
    AddSprite("half green quad", {0.5f, 0.0f}, {0.4f, 0.4f}, {0, 1, 0, 0.5f});
    AddSprite("half red texture tinted half", {1.5f, 0.0f}, {0.4f, 0.4f}, {1, 1, 1, 0.5f}, halfRed);

    auto shot = ShootNextFrame();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(25, 50).Near({128, 0, 127})) << shot->At(25, 50);
    EXPECT_TRUE(shot->At(75, 50).Near({128, 0, 127})) << shot->At(75, 50);
    EXPECT_TRUE(shot->At(125, 50).Near({0, 128, 127})) << shot->At(125, 50);
    EXPECT_TRUE(shot->At(175, 50).Near({64, 0, 191})) << shot->At(175, 50);
}

TEST_P(OutputTest, LaterLayersCoverEarlierOnes)
{
    auto& back = AddSprite("back", {0, 0}, {1, 1}, {1, 0, 0, 1});
    auto& front = AddSprite("front", {0, 0}, {1, 1}, {0, 1, 0, 1});
    back.sortingLayer = 1; // created first, but on a later layer
    auto shot = ShootNextFrame();
    EXPECT_TRUE(shot->At(100, 50).Near(k_red)) << shot->At(100, 50);
    front.orderInLayer = 0;
    front.sortingLayer = 2;
    shot = ShootNextFrame("second.png");
    EXPECT_TRUE(shot->At(100, 50).Near(k_green)) << shot->At(100, 50);
}

TEST_P(OutputTest, FlipAndNegativeScaleMirrorAboutThePivot)
{
    struct Case
    {
        const char* name;
        bool flipX;
        float scaleX;
        int leftX;  ///< a pixel in the sprite's left half on screen
        int rightX; ///< one in its right half
        Rgb left;
        Rgb right;
    };
    // Pivot at the left edge: unmirrored the sprite spans pixels 100..150, mirrored 50..100.
    const Case cases[] = {
        {"plain", false, 1.0f, 110, 140, k_red, k_green},
        {"flipX", true, 1.0f, 60, 90, k_green, k_red},
        {"negative scale", false, -1.0f, 60, 90, k_green, k_red},
        {"flipX and negative scale cancel", true, -1.0f, 110, 140, k_red, k_green},
    };
    auto& sprite = AddSprite("sprite", {0, 0}, {1.0f, 0.5f}, {1, 1, 1, 1}, LeftRedRightGreen());
    sprite.pivot = {0.0f, 0.5f};
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sprite.flipX = c.flipX;
        sprite.transform().SetLocalScale({c.scaleX, 1.0f});
        auto shot = ShootNextFrame("flip" + std::to_string(n++) + ".png");
        EXPECT_TRUE(shot->At(c.leftX, 50).Near(c.left)) << shot->At(c.leftX, 50);
        EXPECT_TRUE(shot->At(c.rightX, 50).Near(c.right)) << shot->At(c.rightX, 50);
    }
}

TEST_P(OutputTest, RotationAndCameraTurnTurnTheSprite)
{
    struct Case
    {
        const char* name;
        float spriteDegrees;
        float cameraDegrees;
        bool tall; ///< the 1 x 0.2 bar shows upright on screen
    };
    const Case cases[] = {
        {"unturned", 0, 0, false},
        {"sprite turned 90", 90, 0, true},
        {"camera turned 90", 0, 90, true},
        {"both turned 90", 90, 90, false},
    };
    TextureHandle white = renderer->Upload(SolidImage(4, 4, {1, 1, 1, 1}));
    auto& bar = AddSprite("bar", {0, 0}, {1.0f, 0.2f}, {1, 0, 0, 1}, white);
    auto& quad = AddSprite("quad", {0, 0}, {1.0f, 0.2f}, {0, 1, 0, 1});
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bar.transform().SetRotation(c.spriteDegrees);
        quad.transform().SetRotation(c.spriteDegrees);
        camera->transform().SetRotation(c.cameraDegrees);
        for (SpriteRenderer* s : {&bar, &quad})
        {
            // Draw each alone: the textured path and the solid-quad path must agree.
            bar.SetEnabled(s == &bar);
            quad.SetEnabled(s == &quad);
            Rgb expected = s == &bar ? k_red : k_green;
            auto shot = ShootNextFrame("turn" + std::to_string(n++) + ".png");
            // 20 pixels off centre is inside a horizontal bar (half-length 25) and outside
            // an upright one (half-width 5), and the other way round vertically.
            EXPECT_EQ(shot->At(120, 50).Near(expected), !c.tall) << shot->At(120, 50);
            EXPECT_EQ(shot->At(100, 30).Near(expected), c.tall) << shot->At(100, 30);
        }
    }
}

TEST_P(OutputTest, LineRendererDrawsAStripWithColourAndWidthAlongIt)
{
    auto& line = world.CreateGameObject("line").AddComponent<LineRenderer>();
    line.points = {{-1.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.8f}};
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 1, 0, 1};
    line.startWidth = 0.2f;
    line.endWidth = 0.2f;
    auto shot = ShootNextFrame();
    // Start of the horizontal leg is red, 10 pixels wide.
    EXPECT_TRUE(shot->At(30, 50).Near({245, 10, 0}, 15)) << shot->At(30, 50);
    EXPECT_TRUE(shot->At(30, 57).Near(k_blue)) << shot->At(30, 57);
    // The end of the vertical leg is green.
    EXPECT_TRUE(shot->At(100, 12).Near({5, 250, 0}, 15)) << shot->At(100, 12);
    EXPECT_TRUE(shot->At(108, 12).Near(k_blue)) << shot->At(108, 12);
}

namespace
{
/// Fills the whole output with one colour.
class FillOverlay : public IRenderOverlay
{
public:
    FillOverlay(int order, Color color) : m_order(order), m_color(color) {}
    int OverlayOrder() const override { return m_order; }
    void Draw(RenderContext& context) override
    {
        Vec2 size = context.OutputSize();
        context.FillRect({0, 0, size.x, size.y}, m_color);
    }

private:
    int m_order;
    Color m_color;
};
} // namespace

TEST_P(OutputTest, OverlaysDrawOverTheWorldInAscendingOrder)
{
    AddSprite("sprite", {0, 0}, {1, 1}, {1, 0, 0, 1});
    FillOverlay top(5, {0, 1, 0, 1});
    FillOverlay under(-1, {1, 1, 1, 1});
    FillOverlay veil(9, {0, 0, 0, 0.5f});
    renderer->AddOverlay(top);
    renderer->AddOverlay(under);
    auto shot = ShootNextFrame();
    EXPECT_TRUE(shot->At(100, 50).Near(k_green)) << shot->At(100, 50);

    renderer->RemoveOverlay(top);
    renderer->AddOverlay(veil);
    shot = ShootNextFrame("second.png");
    // White overlay, then half black over it.
    EXPECT_TRUE(shot->At(100, 50).Near({128, 128, 128})) << shot->At(100, 50);
    renderer->RemoveOverlay(under);
    renderer->RemoveOverlay(veil);
}
