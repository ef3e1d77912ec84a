/*
 * Builds small node trees under the fixture's canvas, draws whole frames and compares what reaches
 * the fake render context with rectangles, clips, colours and triangles worked out by hand. Tests
 * that draw go through DrawFrame, which clears context.calls first, so the calls they read belong
 * to the latest frame alone. At the default 1280 x 720 output a canvas unit is one pixel, and y
 * grows downwards, which is what lets most expected numbers be read straight from the node
 * positions. The two parameterised groups carry the anchoring and partial fill cases as tables, so
 * a new case is normally just a new row.
 */
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFixture.h"

#include <cmath>
#include <vector>

namespace ui_test
{
namespace
{

using engine::Color;
using engine::RectF;
using engine::Vec2;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using engine::ui::Image;
using engine::ui::RectTransform;

// Uses EXPECT for each component, so one bad rectangle reports all its wrong sides. Failures point
// at this helper, so `what` is needed to tell which rectangle was meant.
void ExpectRect(const RectF& actual, const RectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

struct OutputCase
{
    Vec2 output;
    RectF topRight;  ///< expected pixels of a 100 x 50 box 20 units in from the top-right corner
    RectF bottomBar; ///< expected pixels of a bar stretched along the bottom, 20 in from the sides
};

class Anchoring : public UiFixture, public ::testing::WithParamInterface<OutputCase>
{
};

TEST_P(Anchoring, BoxesFollowTheirAnchorsAtEachOutputSize)
{
    const OutputCase c = GetParam();
    // Anchor and pivot are both the top-right corner, so the offset moves the box's own right
    // edge: 1280 - 20 - 100 gives x = 1160 at the reference size.
    engine::GameObject& corner = Node("Pause", *canvasObject, {1, 0}, {-20, 20}, {100, 50});
    corner.AddComponent<Image>();
    engine::GameObject& bar = world.CreateGameObject("Bar");
    bar.transform().SetParent(&canvasObject->transform(), false);
    auto& rect = bar.AddComponent<RectTransform>();
    // Node() takes a single anchor point, so the bar is built by hand: its two anchors differ in
    // x, which makes its width follow the canvas.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -10});
    // Along a stretched axis the size is added to the distance between the anchors: 1280 - 40 =
    // 1240 wide. The pivot is the bottom middle, so the bar ends at 720 - 10 = 710 and starts at
    // 710 - 60 = 650.
    rect.SetSizeDelta({-40, 60});
    bar.AddComponent<Image>();

    // The output changes after the nodes are placed, so the expected rectangles come out only if
    // layout follows the new size.
    SetOutput(c.output);
    DrawFrame();
    ASSERT_EQ(context.calls.size(), 2u);
    ExpectRect(context.calls[0].dst, c.topRight, "top-right box");
    ExpectRect(context.calls[1].dst, c.bottomBar, "bottom bar");
}

// The scale that fits is the smaller of width / 1280 and height / 720. For 2560 x 1080 that is
// min(2, 1.5) = 1.5, so the bar is (1706.7 - 40) * 1.5 = 2500 pixels wide. For 1024 x 768 it is
// 0.8, and the bar's top is (960 - 10 - 60) * 0.8 = 712.
INSTANTIATE_TEST_SUITE_P(Outputs, Anchoring,
                         ::testing::Values(
                             // The reference size: canvas units are pixels.
                             OutputCase{{1280, 720}, {1160, 20, 100, 50}, {20, 650, 1240, 60}},
                             // Same aspect, 1.5 times larger.
                             OutputCase{{1920, 1080}, {1740, 30, 150, 75}, {30, 975, 1860, 90}},
                             // Wider: scaled by height, the canvas grows to 1706.7 units wide.
                             OutputCase{{2560, 1080}, {2380, 30, 150, 75}, {30, 975, 2500, 90}},
                             // Taller: scaled by width (0.8), the canvas grows to 960 units high.
                             OutputCase{{1024, 768}, {928, 16, 80, 40}, {16, 712, 992, 48}}));

TEST_F(UiFixture, LocalScaleScalesANodeAndItsChildrenAboutThePivot)
{
    engine::GameObject& parent = Node("Panel", *canvasObject, {0.5f, 0.5f}, {0, 0}, {200, 100});
    parent.transform().SetLocalScale({2, 2});
    engine::GameObject& child = world.CreateGameObject("Inner");
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<RectTransform>().Stretch(10);
    // Unscaled, the panel is 200 x 100 around the canvas centre (640, 360). Doubling it about that
    // centre moves the left edge from 540 to 440 and the top from 310 to 260. No frame is drawn
    // first; the rectangles are asked for directly.
    ExpectRect(parent.GetComponent<RectTransform>()->CanvasRect(), {440, 260, 400, 200}, "parent");
    // The child inherits the scale about the parent's pivot, not its own corner: 640 + (550 - 640)
    // * 2 = 460 and 360 + (320 - 360) * 2 = 280. Its inset of 10 becomes 20.
    ExpectRect(child.GetComponent<RectTransform>()->CanvasRect(), {460, 280, 360, 160}, "child");
    // Rect() leaves the local scale out: the parent's unscaled 540, 310, 200, 100 inset by 10 on
    // each side.
    ExpectRect(child.GetComponent<RectTransform>()->Rect(), {550, 320, 180, 80}, "child, local units");
}

TEST_F(UiFixture, DrawOrderFollowsTheHierarchyAndSkipsWhatIsOff)
{
    // Each node carries its number in the blue channel, so the recorded colours alone tell which
    // node a draw call came from.
    auto colored = [&](const std::string& name, engine::GameObject& parent,
                       std::uint32_t rgb) -> engine::GameObject&
    {
        engine::GameObject& o = Node(name, parent, {0, 0}, {0, 0}, {10, 10});
        o.AddComponent<Image>().SetColor(Color::Hex(rgb));
        return o;
    };
    engine::GameObject& a = colored("a", *canvasObject, 0x000001);
    colored("a1", a, 0x000002);
    engine::GameObject& a2 = colored("a2", a, 0x000003);
    colored("a2x", a2, 0x000004);
    colored("b", *canvasObject, 0x000005);
    // Two separate ways of being off are covered: an inactive object here, and a disabled Image on
    // an active object below.
    colored("hidden", *canvasObject, 0x000006).SetActive(false);
    colored("disabled", *canvasObject, 0x000007).GetComponent<Image>()->SetEnabled(false);

    // The extra canvases are created after the fixture's one, with sort orders on either side of
    // it, so creation order alone would put "bottom" last rather than first.
    auto& overlay = world.CreateGameObject("Overlay").AddComponent<engine::ui::Canvas>();
    overlay.SetSortOrder(5);
    colored("top", overlay.gameObject(), 0x000008);
    auto& back = world.CreateGameObject("Back").AddComponent<engine::ui::Canvas>();
    back.SetSortOrder(-5);
    colored("bottom", back.gameObject(), 0x000009);

    DrawFrame();
    std::vector<float> order;
    for (const DrawCall& call : context.calls)
    {
        // The blue channel arrives as a fraction such as 3 / 255, so it is scaled back and rounded
        // to make the exact comparison below possible.
        order.push_back(std::round(call.color.b * 255.0f));
    }
    // The canvas with order -5 comes first and the one with order 5 last. Between them a parent
    // precedes its children and a whole subtree precedes the next sibling, so a2x (4) comes before
    // b (5). 6 and 7 are absent.
    EXPECT_EQ(order, (std::vector<float>{9, 1, 2, 3, 4, 5, 8}));

    overlay.SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(context.calls.size(), 6u);
}

TEST_F(UiFixture, RectMaskClipsChildrenButNotItself)
{
    // The view spans x 100 to 300 in canvas units. The child starts 150 inside it and spans 250 to
    // 350, so its right half lies beyond the mask.
    engine::GameObject& view = Node("View", *canvasObject, {0, 0}, {100, 50}, {200, 100});
    view.AddComponent<Image>();
    view.AddComponent<engine::ui::RectMask>();
    engine::GameObject& child = Node("Child", view, {0, 0}, {150, 0}, {100, 100});
    child.AddComponent<Image>();
    SetOutput({2560, 1440});
    DrawFrame();
    ASSERT_EQ(context.calls.size(), 2u);
    EXPECT_FALSE(context.calls[0].clip.has_value());
    ASSERT_TRUE(context.calls[1].clip.has_value());
    // Clips are recorded in output pixels: at 2560 x 1440 the scale is 2, which doubles the view's
    // 100, 50, 200, 100.
    ExpectRect(*context.calls[1].clip, {200, 100, 400, 200}, "clip in pixels");
    EXPECT_FALSE(context.clip.has_value()) << "the clip is cleared after the canvas";

    // A tap on the child's part outside the mask does not hit it.
    EXPECT_EQ(canvases.HitTest({2 * 270, 2 * 100}), &child);
    // Hit tests take output pixels, hence the factor 2. x = 320 is within the child's 250 to 350
    // but past the mask's edge at 300, and the view does not reach it either, so nothing is hit.
    EXPECT_EQ(canvases.HitTest({2 * 320, 2 * 100}), nullptr);
}

// Sums the triangles' areas without regard to winding. Overlapping triangles count twice, so a
// fill that covers a region more than once gives too large an area.
double TriangleArea(const DrawCall& call)
{
    double area = 0.0;
    // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would
    // wrap round for an empty list.
    for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3)
    {
        const Vec2 a = call.vertices[static_cast<std::size_t>(call.indices[i])].position;
        const Vec2 b = call.vertices[static_cast<std::size_t>(call.indices[i + 1])].position;
        const Vec2 c = call.vertices[static_cast<std::size_t>(call.indices[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return area;
}

// Walks the indices rather than the vertices, so a vertex that no triangle uses does not widen the
// result. With no indices the width and height come out negative, which matches no expected
// rectangle.
RectF Bounds(const DrawCall& call)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i : call.indices)
    {
        const Vec2 p = call.vertices[static_cast<std::size_t>(i)].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Area and bounds are needed together: the clockwise and counter-clockwise quarters both cover
// 2500, and only their bounds tell them apart.
struct FillCase
{
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    double area;  ///< of the 100 x 100 image at (100, 100)
    RectF bounds; ///< of the drawn triangles
};

class FillGeometry : public UiFixture, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(FillGeometry, TrianglesCoverTheFilledPart)
{
    const FillCase c = GetParam();
    engine::GameObject& o = Node("Timer", *canvasObject, {0, 0}, {100, 100}, {100, 100});
    Image& image = o.AddComponent<Image>();
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    DrawFrame();
    ASSERT_EQ(context.calls.size(), 1u) << c.name;
    const DrawCall& call = context.calls[0];
    // A partial fill must arrive as triangles; the checks below read the call's vertices and
    // indices.
    ASSERT_EQ(call.kind, DrawCall::Kind::Triangles) << c.name;
    EXPECT_NEAR(TriangleArea(call), c.area, 0.5) << c.name;
    ExpectRect(Bounds(call), c.bounds, c.name);
    for (const engine::Vertex& v : call.vertices)
    {
        // A partial fill crops the picture instead of squeezing it: a cut at x = 130 must have u =
        // 0.3, not 1.
        EXPECT_NEAR(v.uv.x, (v.position.x - 100.0f) / 100.0f, 1e-4f) << c.name << ": uv follow the position";
        EXPECT_NEAR(v.uv.y, (v.position.y - 100.0f) / 100.0f, 1e-4f) << c.name;
    }
}

// A sweep of 36 degrees from the top's middle covers the triangle centre, top-middle and the
// point 50 tan(36) along the top edge: 0.5 * 50 * 50 tan(36).
const double k_sweep36 = 0.5 * 50.0 * 50.0 * std::tan(36.0 * 3.14159265358979 / 180.0);

// A radial amount is a share of 360 degrees, so 0.1 sweeps 36. Three quarters clockwise from the
// left's middle pass over the top and right and stop at the bottom's middle, leaving out only the
// bottom-left quarter: 7500 of 10000, with bounds that still span the whole image. The vertical
// fill of 0.25 starts at y = 175, since the bottom edge is at 200.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillGeometry,
    ::testing::Values(FillCase{"horizontal from the left",
                               FillMethod::Horizontal,
                               FillOrigin::Left,
                               true,
                               0.3f,
                               3000.0,
                               {100, 100, 30, 100}},
                      FillCase{"horizontal from the right",
                               FillMethod::Horizontal,
                               FillOrigin::Right,
                               true,
                               0.3f,
                               3000.0,
                               {170, 100, 30, 100}},
                      FillCase{"vertical from the bottom",
                               FillMethod::Vertical,
                               FillOrigin::Bottom,
                               true,
                               0.25f,
                               2500.0,
                               {100, 175, 100, 25}},
                      FillCase{"radial quarter clockwise",
                               FillMethod::Radial360,
                               FillOrigin::Top,
                               true,
                               0.25f,
                               2500.0,
                               {150, 100, 50, 50}},
                      FillCase{"radial quarter counter-clockwise",
                               FillMethod::Radial360,
                               FillOrigin::Top,
                               false,
                               0.25f,
                               2500.0,
                               {100, 100, 50, 50}},
                      FillCase{"radial 36 degrees",
                               FillMethod::Radial360,
                               FillOrigin::Top,
                               true,
                               0.1f,
                               k_sweep36,
                               {150, 100,
                                static_cast<float>(50.0 * std::tan(36.0 * 3.14159265358979 / 180.0)), 50}},
                      FillCase{"radial three quarters from the left",
                               FillMethod::Radial360,
                               FillOrigin::Left,
                               true,
                               0.75f,
                               7500.0,
                               {100, 100, 100, 100}}));

TEST_F(UiFixture, EmptyAndFullFillsDrawNothingAndTheWholeImage)
{
    engine::GameObject& o = Node("Timer", *canvasObject, {0, 0}, {100, 100}, {100, 100});
    Image& image = o.AddComponent<Image>();
    image.SetFillMethod(FillMethod::Radial360);
    // Nothing filled means no draw call at all, not a call with an empty triangle list.
    image.SetFillAmount(0.0f);
    DrawFrame();
    EXPECT_TRUE(context.calls.empty());
    // Amounts above 1 are clamped. At exactly 1 the radial image is drawn as a plain Fill instead
    // of triangles.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    DrawFrame();
    ASSERT_EQ(context.calls.size(), 1u);
    EXPECT_EQ(context.calls[0].kind, DrawCall::Kind::Fill);
}

TEST_F(UiFixture, ASharedSpriteIsUploadedOnceForAllItsImages)
{
    auto sprite = std::make_shared<engine::Image>(8, 8);
    for (int i = 0; i < 3; ++i)
    {
        Node("Icon" + std::to_string(i), *canvasObject, {0, 0}, {i * 20.0f, 0}, {16, 16})
            .AddComponent<Image>()
            .SetSprite(sprite);
    }
    // The second frame shows that the texture is kept between frames. DrawFrame clears the calls
    // but not the created count, so three calls and one creation are expected after both.
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(context.created, 1);
    ASSERT_EQ(context.calls.size(), 3u);
    EXPECT_EQ(context.calls[0].texture, context.calls[2].texture);
    EXPECT_EQ(context.calls[0].kind, DrawCall::Kind::Texture);
}

} // namespace
} // namespace ui_test
