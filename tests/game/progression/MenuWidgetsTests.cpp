/*
 * Builds a small world with input and a canvas and runs the menu widgets in it frame by frame: the
 * snapping scroll strip, the on/off switches, the duplicate remover, the timed self-destruct and
 * the button template. The fixture lays five items in a row inside a content panel, and Scroller()
 * attaches the scroll script to that panel. The tests set component fields directly, advance
 * frames and read positions, scales and active flags. Time moves only through Frames(), so waits
 * are exact frame counts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/menu/MenuWidgets.h"

#include <gtest/gtest.h>

namespace
{
// Sixty frames make one second, so the 90 frames given to a snap are 1.5 seconds.
constexpr double k_frame = 1.0 / 60.0;

/// A World with the Input and the canvases, and one canvas holding a strip of five 200-wide items.
class Widgets : public ::testing::Test
{
protected:
    // Input and canvases are registered before any object is created, so components can find them
    // from their first moment. The content is 1000 wide for five items of 200, item i being placed
    // at 200 * i, which makes a content position of -200 * i the resting place for item i.
    Widgets()
    {
        input.SetOutputSize({1280.0f, 720.0f});
        world.AddSystem(input);
        world.AddSystem(canvases);
        world.SetService<engine::Input>(&input);
        world.SetService<engine::ui::CanvasSystem>(&canvases);
        canvasObject = &world.CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>().Stretch();
        canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject& content = world.CreateGameObject("Content");
        content.transform().SetParent(&canvasObject->transform(), false);
        contentRect = &content.AddComponent<engine::ui::RectTransform>();
        contentRect->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 200.0f});
        for (int i = 0; i < 5; ++i)
        {
            engine::GameObject& item = world.CreateGameObject("Item" + std::to_string(i));
            item.SetTag("Item");
            item.transform().SetParent(&content.transform(), false);
            item.AddComponent<engine::ui::RectTransform>().Place({0.0f, 0.5f}, {200.0f * i, 0.0f},
                                                                 {200.0f, 200.0f});
        }
    }
    // The objects go first, while the systems they use are still registered. The systems are then
    // taken out before the members are destroyed: world is declared first and so is destroyed
    // last, after canvases and input are gone.
    ~Widgets() override
    {
        world.Shutdown();
        world.RemoveSystem(canvases);
        world.RemoveSystem(input);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            world.RunFrame(k_frame);
        }
    }
    // The fields are filled in after the component exists, so callers must do this before the
    // first frame runs. tag1 has to equal the tag given to the items, since the script counts them
    // by it.
    game::ScrollScript& Scroller()
    {
        auto& scroll = world.CreateGameObject("Scroll").AddComponent<game::ScrollScript>();
        scroll.tag1 = "Item";
        scroll.contPanel = contentRect;
        scroll.toMiddleSpeed = 20.0f;
        return scroll;
    }

    engine::World world{1};
    // Declared ahead of canvases, which takes its address.
    engine::Input input;
    engine::ui::CanvasSystem canvases{&input, []
                                      {
                                          return nullptr;
                                      }};
    engine::GameObject* canvasObject = nullptr;
    engine::ui::RectTransform* contentRect = nullptr;
};

TEST_F(Widgets, TheScrollViewSnapsToTheNearestWholeItemAndTheMiddleItemIsLargest)
{
    auto& scroll = Scroller();
    contentRect->SetAnchoredPosition({-330.0f, 0.0f}); // 1.65 items along: the next whole item is 2
    Frames(90);
    EXPECT_EQ(scroll.count, 5);
    EXPECT_EQ(scroll.Goal(), (engine::Vec2{-400.0f, 0.0f}));
    EXPECT_NEAR(contentRect->AnchoredPosition().x, -400.0f, 1.0f);
    // Item 5's centre lies at x = 500 - 400 + 100 = 200 px of a 1280 px screen.
    const float farScale = world.Find("Item0")->transform().LocalScale().x;
    // Item4 lies 800 to the right of Item0, which leaves it the nearer of the two to the middle of
    // the screen once the content rests at -400. The nearer item is drawn larger, and the farther
    // one does not shrink below minScale.
    const float nearScale = world.Find("Item4")->transform().LocalScale().x;
    EXPECT_GT(nearScale, farScale);
    EXPECT_GE(farScale, scroll.minScale);
}

TEST_F(Widgets, RegressionSnappingStartsAgainAfterATouchEnds)
{
    auto& scroll = Scroller();
    Frames(120); // the first snap has run its course
    // Makes sure the first snap has ended; otherwise it could still be running and move the
    // content after the drag, hiding a snap that never restarts.
    ASSERT_GE(scroll.timer1, game::ScrollScript::k_snapFrames);
    input.InjectPointer(1, engine::PointerPhase::Down, {640.0f, 360.0f});
    Frames(2);
    // The content is moved while the pointer is still down, as a drag would. After release, 130 /
    // 200 = 0.65 rounds to item 1, so the strip settles at -200.
    contentRect->SetAnchoredPosition({-130.0f, 0.0f}); // dragged 0.65 of an item
    input.InjectPointer(1, engine::PointerPhase::Up, {500.0f, 360.0f});
    Frames(90);
    EXPECT_NEAR(contentRect->AnchoredPosition().x, -200.0f, 1.0f) << "the snap must run again after the drag";
}

TEST_F(Widgets, SwitchesDestroyerSelfDestructAndButtonTemplates)
{
    engine::GameObject& shown = world.CreateGameObject("Shown");
    shown.SetActive(false);
    engine::GameObject& brief = world.CreateGameObject("Brief");
    brief.SetActive(false);
    engine::GameObject& clear = world.CreateGameObject("Clear");
    clear.AddComponent<engine::ui::Image>();
    auto& switches = world.CreateGameObject("Switches").AddComponent<game::EnableOrDisable>();
    // The null entry must be skipped without stopping the rest of the list.
    switches.enabOnAwake = {&shown, nullptr};
    switches.disabOnStart = {&brief};
    switches.transpOnAwake = {&clear};
    // Created outside a scene build, it woke at once: run its creation again with the lists set.
    switches.Awake();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_TRUE(brief.ActiveSelf());
    EXPECT_EQ(clear.GetComponent<engine::ui::Image>()->GetColor().a, 0.0f);
    Frames(1);
    EXPECT_FALSE(brief.ActiveSelf()) << "hidden again at the first frame";
    EXPECT_TRUE(shown.ActiveSelf());

    // Three objects carry the same tag; the Destroyer has one frame to bring them down to one.
    for (int i = 0; i < 3; ++i)
    {
        world.CreateGameObject("Level" + std::to_string(i)).SetTag("AllLevelScript");
    }
    world.CreateGameObject("Destroyer").AddComponent<game::Destroyer>();
    Frames(1);
    EXPECT_EQ(world.FindGameObjectsWithTag("AllLevelScript").size(), 1u);

    auto& doomed = world.CreateGameObject("Doomed").AddComponent<game::SelfDestruct>();
    doomed.selfdestruct_in = 0.5f;
    // Twenty frames are about 0.33 seconds, short of the 0.5 set above; twenty more make about
    // 0.67, past it.
    Frames(20);
    EXPECT_NE(world.Find("Doomed"), nullptr);
    Frames(20);
    EXPECT_EQ(world.Find("Doomed"), nullptr);

    engine::GameObject& template_ = world.CreateGameObject("Template");
    // A scale other than 1 shows that the button resets it on its first frame.
    template_.transform().SetLocalScale({0.2f, 0.2f});
    template_.AddComponent<game::GameButton>();
    Frames(1);
    EXPECT_EQ(template_.transform().LocalScale(), (engine::Vec2{1.0f, 1.0f}));
}

} // namespace
