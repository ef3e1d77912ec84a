// Page dots under a paged scroll view.

#include "engine/core/GameObject.h"
#include "engine/core/Image.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/match/camera/PointerScript.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

constexpr int k_menu = 1;
constexpr float k_frameWidth = 520.0f; // pages 500 apart
constexpr int k_dots = 3;

class PageDots : public ::testing::Test
{
protected:
    PageDots()
    {
        // The scene is built inside this constructor, so the pointers and dots are ready when a
        // test body starts. Member initialisers have run by then, so they can't overwrite what
        // Build() stores.
        world().scenes().Register(k_menu, "Menu", [this](engine::Scene& scene) { Build(scene); });
        world().scenes().LoadScene(k_menu);
        world().ApplyPendingLoad();
    }

    /// The dot that shows the lit picture; -1 when none or several do.
    int LitDot() const
    {
        int lit = -1;
        for (int i = 0; i < k_dots; ++i)
        {
            // Compares which image object is shown, not its pixels: both pictures are 2 by 2 and
            // differ only in identity.
            if (dots[static_cast<std::size_t>(i)]->Sprite() == lit_)
            {
                if (lit != -1)
                {
                    return -1;
                }
                lit = i;
            }
        }
        return lit;
    }

    // Moving to a later page means a more negative x: page 1 rests at -500 and page 2 at -1000.
    void ContentAt(float x) { content->SetAnchoredPosition({x, 0.0f}); }

    engine::World& world() { return m_app.world(); }

    testing_support::TestApp m_app;
    std::shared_ptr<const engine::Image> lit_ = std::make_shared<engine::Image>(2, 2);
    std::shared_ptr<const engine::Image> unlit = std::make_shared<engine::Image>(2, 2);
    game::PointerScript* pointer = nullptr;
    engine::ui::ScrollView* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    std::vector<engine::ui::Image*> dots;

private:
    void Build(engine::Scene& scene)
    {
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();

        engine::GameObject& frame = scene.CreateGameObject("Leagues");
        frame.transform().SetParent(&canvas.transform(), false);
        auto& frameRect = frame.AddComponent<engine::ui::RectTransform>();
        frameRect.Place({0.5f, 0.5f}, {}, {k_frameWidth, 300.0f});
        scroll = &frame.AddComponent<engine::ui::ScrollView>();
        // The positions tested include some past both ends of the content, such as 150 and -2400,
        // so movement must not be limited here.
        scroll->SetMovementType(engine::ui::MovementType::Unrestricted);

        engine::GameObject& pages = scene.CreateGameObject("Pages");
        pages.transform().SetParent(&frame.transform(), false);
        content = &pages.AddComponent<engine::ui::RectTransform>();
        content->Place({0.0f, 0.5f}, {}, {3.0f * k_frameWidth, 300.0f});
        scroll->SetContent(content);

        pointer = &frame.AddComponent<game::PointerScript>();
        pointer->scrRect = scroll;
        pointer->contentPanel = content;
        pointer->scrRectTr = &frameRect;
        pointer->pointSprite = lit_;
        pointer->defaultSprite = unlit;
        for (int i = 0; i < k_dots; ++i)
        {
            engine::GameObject& dot = scene.CreateGameObject("Dot" + std::to_string(i));
            // The dots hang from the canvas and not from the pages, so moving the content leaves
            // them in place.
            dot.transform().SetParent(&canvas.transform(), false);
            dot.AddComponent<engine::ui::RectTransform>();
            dots.push_back(&dot.AddComponent<engine::ui::Image>());
        }
        // Handed over once the loop has added every dot; the position in the list is the page
        // number.
        pointer->pointImage = dots;
    }
};

TEST_F(PageDots, PageWidthIsTheFrameLessItsMargin)
{
    // 520 less a margin of 20; the page positions in the other tests rest on this 500.
    EXPECT_EQ(pointer->pageWidth, 500);
}

TEST_F(PageDots, SetPointLightsThatPagesDotAndStopsTheGlide)
{
    for (int page = 0; page < k_dots; ++page)
    {
        // A fresh glide is started for each page, otherwise the zero velocity expected below would
        // prove nothing after the first round.
        scroll->SetVelocity({-800.0f, 0.0f});
        pointer->SetPoint(page);
        EXPECT_EQ(scroll->Velocity(), engine::Vec2{});
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -500.0f * static_cast<float>(page));
        // The content moves within SetPoint() itself, but the dots are checked only after a frame
        // has run.
        m_app.Frames(1);
        EXPECT_EQ(LitDot(), page);
    }
}

struct DragCase
{
    float contentX;
    int dot;
};

class PageDotsWhileDragged : public PageDots, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(PageDotsWhileDragged, LightTheNearestPageWithinTheDots)
{
    ContentAt(GetParam().contentX);
    m_app.Frames(1);

    EXPECT_EQ(LitDot(), GetParam().dot);
}

// The dot changes halfway between pages, at -250 and -750: -240 / 500 is 0.48 and stays on 0, -260
// / 500 is 0.52 and goes to 1, -760 / 500 is 1.52 and goes to 2. At -2400 the quotient is 4.8,
// which has to be held to the last dot, 2.
INSTANTIATE_TEST_SUITE_P(Positions, PageDotsWhileDragged,
                         ::testing::Values(DragCase{0.0f, 0}, DragCase{-240.0f, 0}, DragCase{-260.0f, 1},
                                           DragCase{-700.0f, 1}, DragCase{-760.0f, 2},
                                           // Pulled past either end.
                                           DragCase{150.0f, 0}, DragCase{-2400.0f, 2}));

} // namespace
