/*
 * Drives buttons with simulated fingers, mouse and keys and compares the exact order of press,
 * release and click events. Pointer and key calls only queue input, and a following Frame delivers
 * it, whereas Tap has finished its press and release when it returns. Each button's handlers
 * append to one shared log, so a single comparison covers both the order and the absence of extra
 * events. Later tests add what can come between pointer and button: graphics in front, other
 * canvases, scroll views and a pointer blocker.
 */
#include "engine/log/Logger.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <stdexcept>
#include <vector>

namespace ui_test
{
namespace
{

using engine::PointerPhase;
using engine::Vec2;
using engine::ui::Button;

/// Records "<tag>+", "<tag>-" and "<tag>!" for press, release and click.
void Record(Button& button, const std::string& tag, std::vector<std::string>& log)
{
    // The tag is copied into each handler because the parameter ends with this call. The log is
    // held by reference and must live as long as the button can raise events.
    button.OnPress().Add([&log, tag] { log.push_back(tag + "+"); });
    button.OnRelease().Add([&log, tag] { log.push_back(tag + "-"); });
    button.OnClick().Add([&log, tag] { log.push_back(tag + "!"); });
}

// Gives each test two recorded buttons, centred at (100, 600) and (1180, 600), far enough apart
// for one finger each.
class ButtonFixture : public UiFixture
{
protected:
    ButtonFixture()
    {
        Record(left, "L", log);
        Record(right, "R", log);
        // One frame passes before the test body starts, so the first pointer event meets buttons
        // that have been through an update.
        Frame();
    }

    // These initialisers run after the base fixture is built, which lets them call MakeButton, and
    // before the constructor body, which records both buttons.
    Button& left = MakeButton("LeftArrow", {100, 600});
    Button& right = MakeButton("ActionB", {1180, 600});
    std::vector<std::string> log;
};

TEST_F(ButtonFixture, TwoFingersHoldTwoButtonsAndReleaseThemIndependently)
{
    Pointer(1, PointerPhase::Down, {100, 600});
    Pointer(2, PointerPhase::Down, {1180, 600});
    Frame();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());

    // The first finger slides off its button: it keeps the button until it lifts.
    Pointer(1, PointerPhase::Move, {640, 300});
    Frame();
    EXPECT_TRUE(left.IsPressed());

    Pointer(1, PointerPhase::Up, {640, 300});
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed()) << "the other finger still holds its button";

    // Ten units off the centre is still on the button, so this lift clicks. The first finger
    // lifted at (640, 300), away from its button, and gave only a release.
    Pointer(2, PointerPhase::Up, {1170, 610});
    Frame();
    EXPECT_FALSE(right.IsPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "R+", "L-", "R-", "R!"}))
        << "a release away from the button is not a click";
}

TEST_F(ButtonFixture, AButtonHeldByTwoFingersIsReleasedByTheLast)
{
    // Both fingers land 20 units from the centre of the same button. The second adds a holder
    // without a second press event, and release and click wait until the last holder is gone.
    Pointer(1, PointerPhase::Down, {80, 580});
    Pointer(2, PointerPhase::Down, {120, 620});
    Frame();
    Pointer(1, PointerPhase::Up, {80, 580});
    Frame();
    EXPECT_TRUE(left.IsPressed());
    Pointer(2, PointerPhase::Up, {120, 620});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-", "L!"}));
}

TEST_F(ButtonFixture, MouseClickAndFingerTapBothClick)
{
    Tap(engine::k_mousePointer, {100, 600});
    Tap(5, {1180, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-", "L!", "R+", "R-", "R!"}));
}

TEST_F(ButtonFixture, PressedTintGoesToTheTargetGraphic)
{
    auto* image = left.gameObject().GetComponent<engine::ui::Image>();
    // The tints are given in the order normal, pressed, disabled. The checks below use the second
    // and the third.
    left.SetTints(engine::Color{1, 1, 1, 1}, engine::Color{0.5f, 0.5f, 0.5f, 1},
                  engine::Color{1, 1, 1, 0.25f});
    Pointer(1, PointerPhase::Down, {100, 600});
    DrawFrame();
    EXPECT_EQ(image->StateTint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // Stops the test here if nothing was drawn, since front() on an empty vector is undefined.
    ASSERT_FALSE(context.calls.empty());
    EXPECT_FLOAT_EQ(context.calls.front().color.r, 0.5f) << "drawn with the pressed tint";
    Pointer(1, PointerPhase::Up, {100, 600});
    // No frame runs between the lift and this call, so the next frame deals with both and must end
    // on the disabled tint rather than the normal one.
    left.SetInteractable(false);
    Frame();
    EXPECT_EQ(image->StateTint(), (engine::Color{1, 1, 1, 0.25f}));
}

TEST_F(ButtonFixture, AGraphicAddedAfterTheButtonStillTakesTheTint)
{
    engine::GameObject& o = Node("Late", *canvasObject, {0, 0}, {600, 300}, {80, 80});
    // The button is added before its image, so it cannot settle on a target graphic at creation
    // and has to find the image later. The press at (640, 340) is the centre of the 80 x 80 node
    // placed at (600, 300).
    Button& button = o.AddComponent<Button>();
    auto& image = o.AddComponent<engine::ui::Image>();
    button.SetTints(engine::Color{1, 1, 1, 1}, engine::Color{0.25f, 0.25f, 0.25f, 1}, engine::Color{});
    Pointer(1, PointerPhase::Down, {640, 340});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), (engine::Color{0.25f, 0.25f, 0.25f, 1}));
}

TEST_F(ButtonFixture, NonInteractableButtonIgnoresPressesAndReleasesItsHolders)
{
    Pointer(1, PointerPhase::Down, {100, 600});
    Frame();
    // The release happens inside this call: IsPressed is already false with no frame in between.
    // The lift that follows finds no hold to end and must not click.
    left.SetInteractable(false);
    EXPECT_FALSE(left.IsPressed());
    Pointer(1, PointerPhase::Up, {100, 600});
    Tap(2, {100, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-"})) << "no click, no new press";
}

TEST_F(ButtonFixture, DeactivatingAHeldButtonReleasesIt)
{
    Pointer(1, PointerPhase::Down, {100, 600});
    Frame();
    // The release must be logged before SetActive returns, because the check below runs without a
    // frame.
    left.gameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-"}));
    Pointer(1, PointerPhase::Up, {100, 600});
    Frame();
    EXPECT_EQ(log.size(), 2u) << "the later lift does nothing more";
}

TEST_F(ButtonFixture, AGraphicInFrontBlocksTheButtonButATextLabelDoesNot)
{
    // The label spans (50, 550) to (150, 650) and so covers the button's centre. Only its being a
    // text lets the tap through.
    engine::GameObject& label = Node("Label", *canvasObject, {0, 0}, {50, 550}, {100, 100});
    label.AddComponent<engine::ui::Text>().SetText("GO");
    Tap(1, {100, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-", "L!"})) << "texts are not raycast targets";

    log.clear();
    engine::GameObject& panel = Node("Panel", *canvasObject, {0, 0}, {0, 0}, {1280, 720});
    panel.AddComponent<engine::ui::Image>().SetColor(engine::Color::Hex(0x1b1b24, 0.6f));
    Tap(1, {100, 600});
    EXPECT_TRUE(log.empty()) << "the backdrop drawn after the button takes the tap";

    auto& below = world.CreateGameObject("Below").AddComponent<engine::ui::Canvas>();
    below.SetSortOrder(-1);
    // The same full-size panel now hangs under a canvas of order -1, so sort order alone decides
    // that the button gets the tap again. The log was left empty by the blocked tap and needs no
    // clearing.
    panel.transform().SetParent(&below.transform(), false);
    Tap(1, {100, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"L+", "L-", "L!"})) << "a canvas of lower order lies below";
}

TEST_F(ButtonFixture, ButtonsNamedLikeVirtualButtonsFollowThem)
{
    // The name is what ties this button to the virtual button that the W key drives. No pointer
    // touches it in this test.
    Button& jump = MakeButton("Jump", {640, 600});
    Record(jump, "J", log);
    Frame();
    input.InjectKey(engine::Key::W, true);
    Frame();
    EXPECT_TRUE(jump.IsPressed());
    input.InjectKey(engine::Key::W, false);
    Frame();
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"J+", "J-", "J!"})) << "the same events as a tap";

    log.clear();
    canvas->SetEnabled(false);
    // Press and release are queued together, so a single frame sees both and must still raise
    // nothing.
    input.InjectKey(engine::Key::Up, true);
    input.InjectKey(engine::Key::Up, false);
    Frame();
    EXPECT_TRUE(log.empty()) << "a disabled canvas's buttons do not follow";
}

TEST_F(ButtonFixture, AFingerAndAVirtualButtonHoldTheSameButtonTogether)
{
    Button& jump = MakeButton("Jump", {640, 600});
    Record(jump, "J", log);
    Pointer(3, PointerPhase::Down, {640, 600});
    Frame();
    input.InjectKey(engine::Key::W, true);
    Frame();
    // The finger goes first while the key stays down, so the button has one holder left. The log
    // shows one press for both holders, and the click comes when the key lets go.
    Pointer(3, PointerPhase::Up, {640, 600});
    Frame();
    EXPECT_TRUE(jump.IsPressed()) << "the key still holds it";
    input.InjectKey(engine::Key::W, false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"J+", "J-", "J!"}));
}

TEST_F(ButtonFixture, AThrowingHandlerIsLoggedAndTheNextStillRuns)
{
    engine::ScopedLogCapture capture;
    // Added after the recording handler and before the counting one, so the exception falls in the
    // middle of the list. The log entry must carry both the exception's text and the button's
    // name.
    left.OnClick().Add([] { throw std::runtime_error("handler failed"); });
    int after = 0;
    left.OnClick().Add([&] { ++after; });
    Tap(1, {100, 600});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "handler failed"));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "LeftArrow"));
}

TEST_F(ButtonFixture, DraggingAButtonInAScrollViewCancelsItsPressAndScrolls)
{
    engine::GameObject& view = Node("View", *canvasObject, {0, 0}, {400, 200}, {400, 200});
    view.AddComponent<engine::ui::Image>();
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    // Without edges to hold it back, the content moves exactly as far as the finger.
    scroll.SetMovementType(engine::ui::MovementType::Unrestricted);
    engine::GameObject& content = Node("Content", view, {0, 0}, {0, 0}, {1200, 200});
    scroll.SetContent(content.GetComponent<engine::ui::RectTransform>());
    // Content starts at the view's corner, so the item covers (450, 250) to (550, 350) and the
    // press at (500, 300) hits its centre.
    engine::GameObject& item = Node("Item", content, {0, 0}, {50, 50}, {100, 100});
    item.AddComponent<engine::ui::Image>();
    Record(item.AddComponent<Button>(), "I", log);
    Frame();

    Tap(1, {500, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"I+", "I-", "I!"})) << "a tap in a scroll view still clicks";
    log.clear();

    Pointer(1, PointerPhase::Down, {500, 300});
    Frame();
    Pointer(1, PointerPhase::Move, {495, 300});
    Frame();
    EXPECT_EQ(scroll.ContentPosition().x, 0.0f) << "under the drag threshold nothing scrolls";
    // The finger is now 60 units left of the press. The content moves by all 60, including the 5
    // that were under the threshold, and the button gives up its press in the same step.
    Pointer(1, PointerPhase::Move, {440, 300});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"I+", "I-"})) << "the drag took the press over: no click";
    EXPECT_FLOAT_EQ(scroll.ContentPosition().x, -60.0f) << "the content follows the finger";
    Pointer(1, PointerPhase::Up, {440, 300});
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
TEST_F(ButtonFixture, ABlockerTakesNewPressesButHeldButtonsStillRelease)
{
    bool overlayUp = false;
    // The blocker reads the local flag by reference each time it is asked, so the test can raise
    // the overlay between two frames.
    canvases.SetPointerBlocker([&] { return overlayUp; });
    Pointer(1, PointerPhase::Down, {100, 600});
    Frame();
    ASSERT_TRUE(left.IsPressed());

    overlayUp = true;
    Pointer(2, PointerPhase::Down, {1180, 600});
    // Sent in the same frame as the blocked press: a blocker turns new presses away but must not
    // keep the lift from a button that is already held.
    Pointer(1, PointerPhase::Up, {100, 600});
    Frame();
    EXPECT_FALSE(right.IsPressed()) << "the press went to the overlay";
    EXPECT_FALSE(left.IsPressed()) << "a finger lifted under the overlay still lets go";
    // Clears the blocker while the flag it refers to still exists.
    canvases.SetPointerBlocker({});
}

} // namespace ui_test
