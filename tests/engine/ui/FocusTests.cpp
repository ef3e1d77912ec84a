/*
 * Tests moving a visible focus between buttons by keyboard and controller, and clicking the
 * focused one. The fixture lays out four buttons whose positions decide where each direction
 * leads, and its helpers send one full press and release with a frame after each. Tests then read
 * the name of the visible focus and the list of clicked names. The first navigation input only
 * shows the focus, so many tests spend one key on that before the real check.
 */
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using engine::Key;
using engine::ui::Button;

/// Three buttons in a row (A B C) over one (D) below B.
class FocusFixture : public ui_test::UiFixture
{
public:
    // The buttons are created in the order A to D, which is also the order Tab visits them.
    FocusFixture()
    {
        for (auto [name, centre] :
             {std::pair{"A", engine::Vec2{300, 200}}, std::pair{"B", engine::Vec2{640, 200}},
              std::pair{"C", engine::Vec2{980, 200}}, std::pair{"D", engine::Vec2{640, 500}}})
        {
            Button& b = MakeButton(name, centre);
            // Each handler owns a copy of its button's name, since the loop variable is gone by
            // the time a click arrives.
            b.OnClick().Add([this, n = std::string(name)] { clicks.push_back(n); });
            buttons.push_back(&b);
        }
        Frame();
    }
    void Key(Key key)
    {
        // Press and release get a frame each, because a focused button is pressed on the first and
        // clicks on the second.
        input.InjectKey(key, true);
        Frame();
        input.InjectKey(key, false);
        Frame();
    }
    void Pad(engine::ControllerButton button)
    {
        input.InjectControllerButton(button, true);
        Frame();
        input.InjectControllerButton(button, false);
        Frame();
    }
    std::string FocusedName()
    {
        Button* b = canvases.Focus().Focused();
        // A focus that exists but is hidden reads the same as no focus, so tests compare only what
        // a player would see.
        return b && canvases.Focus().Visible() ? b->gameObject().Name() : "";
    }

    // Indexed in creation order, so buttons[0] is A. The pointers do not own the buttons.
    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(FocusFixture, ArrowsMoveToTheNearestButtonThatWayAndTabWraps)
{
    EXPECT_EQ(FocusedName(), "");
    Key(Key::Down); // the first key only shows the focus
    EXPECT_EQ(FocusedName(), "A");
    // Each step starts from the button the step before ended on, so the order matters. A direction
    // with nothing that way stays put, as with Right on C, while Down from C reaches D although D
    // lies to the left. The type is written as engine::Key because a plain Key names the fixture's
    // method here.
    const std::pair<engine::Key, const char*> steps[] = {
        {Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"}, {Key::Down, "D"},
        {Key::Up, "B"},    {Key::Left, "A"},  {Key::Up, "A"},    {Key::Tab, "B"},
        {Key::Tab, "C"},   {Key::Tab, "D"},   {Key::Tab, "A"},
    };
    for (const auto& [key, expected] : steps)
    {
        Key(key);
        EXPECT_EQ(FocusedName(), expected) << engine::KeyName(key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusFixture, ReturnShowsThenClicksAndTheFocusedButtonGrowsWhileFocused)
{
    Key(Key::Return);
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_TRUE(clicks.empty()) << "the first Return only shows the focus";
    EXPECT_GT(buttons[0]->transform().LocalScale().x, 1.0f);
    // Sent by hand instead of through Key(), so that the held state can be checked before the
    // release clicks.
    input.InjectKey(Key::Return, true);
    Frame();
    EXPECT_TRUE(buttons[0]->IsPressed());
    input.InjectKey(Key::Return, false);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    Key(Key::Right);
    EXPECT_FLOAT_EQ(buttons[0]->transform().LocalScale().x, 1.0f) << "the old focus shrinks back";
    Key(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FocusFixture, ControllerDPadMovesAndAPresses)
{
    // Spent on showing the focus at A. The second press moves to B, Down goes on to D, and the
    // controller's A button clicks it.
    Pad(engine::ControllerButton::DPadRight);
    Pad(engine::ControllerButton::DPadRight);
    EXPECT_EQ(FocusedName(), "B");
    Pad(engine::ControllerButton::DPadDown);
    Pad(engine::ControllerButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"D"}));
}

TEST_F(FocusFixture, ACoveringPanelKeepsTheFocusInsideIt)
{
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "A");
    // A modal: a full-canvas backdrop that takes the pointer, and its own button.
    engine::GameObject& modal = Node("Modal", *canvasObject, {0, 0}, {0, 0}, {1280, 720});
    modal.AddComponent<engine::ui::Image>();
    engine::GameObject& ok = Node("Ok", modal, {0, 0}, {590, 600}, {100, 60});
    ok.AddComponent<engine::ui::Image>();
    ok.AddComponent<Button>().OnClick().Add([this] { clicks.push_back("Ok"); });
    // One frame with no key pressed is enough for the focus to leave the covered button.
    Frame();
    EXPECT_EQ(FocusedName(), "Ok") << "the hidden button gives the focus up to the panel's";
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "Ok") << "nothing under the backdrop takes the focus";
    // The focus is already visible on Ok, so this Return clicks at once instead of just showing
    // it.
    Key(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    modal.SetActive(false);
    Frame();
    EXPECT_EQ(FocusedName(), "A");
}

TEST_F(FocusFixture, APointerPressHidesTheFocusAndANonNavigableCanvasIsSkipped)
{
    Key(Key::Tab);
    Tap(engine::k_mousePointer, {980, 200});
    EXPECT_EQ(FocusedName(), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"C"}));
    // With its only canvas left out of navigation, Tab finds nothing to focus and Return has
    // nothing to click, so the list still holds just the mouse click on C.
    canvas->SetNavigable(false);
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "");
    Key(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"C"}));
}

TEST_F(FocusFixture, TheOutlineIsDrawnAroundTheFocusedButtonOnly)
{
    DrawFrame();
    // Counted while the focus is still hidden, so this is the buttons alone. The sum below
    // compares one frame with another and relies on DrawFrame starting from an empty list.
    const auto before = context.calls.size();
    Key(Key::Tab);
    DrawFrame();
    EXPECT_EQ(context.calls.size(), before + 4) << "four outline edges";
}

} // namespace
