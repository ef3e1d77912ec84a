/*
 * Checks that the binding table, the text file it is saved in and the Input that consumes it agree
 * with one another. The tests start from the default table, edit it, then compare whole lists, so
 * the order of bindings matters as much as their presence. Where an Input is driven here there is
 * no World: a test injects events, calls OnInput to apply them, and calls OnFrameEnd to clear the
 * press and release edges before the next round. The last two tests cover modal layers, callbacks
 * that see a press before the game does and can keep it.
 */
#include "engine/input/InputBindings.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// The argument type picks the overload of Of, so K gives a keyboard binding and C below a
// controller one, which keeps the expected lists short.
InputBinding K(Key key)
{
    return InputBinding::Of(key);
}
InputBinding C(ControllerButton button)
{
    return InputBinding::Of(button);
}
} // namespace

TEST(InputBindings, DefaultsHaveNoConflictsAndMatchTheInputsOwn)
{
    // Two sources of defaults are compared here: the table from Defaults and the map a newly
    // constructed Input already holds. A change to one without the other fails this test.
    const InputBindings defaults = InputBindings::Defaults();
    EXPECT_TRUE(defaults.Conflicts().empty());
    Input input;
    for (const std::string& action : defaults.Actions())
    {
        // Bindings returns a pointer that may be null, so the ASSERT ends the test before the next
        // line dereferences it.
        ASSERT_NE(input.Bindings(action), nullptr) << action;
        EXPECT_EQ(*input.Bindings(action), defaults.Of(action)) << action;
    }
}

TEST(InputBindings, RebindReplacesThePlaceOfItsDeviceAndReportsConflicts)
{
    InputBindings bindings = InputBindings::Defaults();
    // Jump's second key (Up) becomes Space, which Start uses too.
    EXPECT_EQ(bindings.Rebind("Jump", 1, K(Key::Space)), std::vector<std::string>{"Start"});
    // The slot counts within one device's bindings: slot 1 is Jump's second key, so the pad's A is
    // untouched and W keeps slot 0.
    EXPECT_EQ(bindings.Of("Jump", BindingDevice::Keyboard), (std::vector{K(Key::W), K(Key::Space)}));
    EXPECT_EQ(bindings.Of("Jump", BindingDevice::Controller), std::vector{C(ControllerButton::A)});
    // The ASSERT guards the index on the next line.
    ASSERT_EQ(bindings.Conflicts().size(), 1u);
    EXPECT_EQ(bindings.Conflicts()[0], (BindingConflict{K(Key::Space), {"Jump", "Start"}}));

    // A controller slot past the end appends; the keys stay as they were.
    EXPECT_TRUE(bindings.Rebind("Kick", 9, C(ControllerButton::RightShoulder)).empty());
    // Slot 9 is far beyond Kick's single pad button, so the new button lands directly behind X and
    // no gap is left.
    EXPECT_EQ(bindings.Of("Kick", BindingDevice::Controller),
              (std::vector{C(ControllerButton::X), C(ControllerButton::RightShoulder)}));
    EXPECT_EQ(bindings.Of("Kick", BindingDevice::Keyboard), (std::vector{K(Key::K), K(Key::S)}));

    // Binding a key the action already has elsewhere moves it instead of doubling it.
    bindings.Rebind("Left", 0, K(Key::Left));
    // Left started as A, Left. Writing Left into slot 0 overwrites A and drops the old entry from
    // slot 1, leaving one key.
    EXPECT_EQ(bindings.Of("Left", BindingDevice::Keyboard), std::vector{K(Key::Left)});

    // Slot 1 holds the Space bound above, so removing it also ends the clash with Start. Slot 5
    // does not exist, and Unbind reports that with false instead of throwing.
    EXPECT_TRUE(bindings.Unbind("Jump", BindingDevice::Keyboard, 1));
    EXPECT_FALSE(bindings.Unbind("Jump", BindingDevice::Keyboard, 5));
    EXPECT_TRUE(bindings.Conflicts().empty());
    // An unknown action is an error; Rebind does not create it.
    EXPECT_THROW(bindings.Rebind("Dance", 0, K(Key::Q)), std::invalid_argument);

    bindings.ResetAction("Kick");
    EXPECT_EQ(bindings.Of("Kick"), InputBindings::Defaults().Of("Kick"));
    bindings.ResetToDefaults();
    EXPECT_EQ(bindings, InputBindings::Defaults());
}

// Rebind lets two actions share a press and reports it, while Assign settles the clash: the former
// owner receives the binding that the slot gave up, or nothing when there is none to give.
TEST(InputBindings, AssignSwapsWithTheActionThatHadTheBindingOrTakesItAway)
{
    const struct
    {
        const char* name;
        const char* action;
        std::size_t slot;
        InputBinding binding;
        // The expected return value: which action lost the binding and what it got in exchange,
        // with nullopt for nothing.
        std::vector<BindingSwap> swaps;
        const char* other; ///< whose list is checked after
        // The complete list over both devices, keys first and then pad buttons, so a swap on one
        // device that disturbed the other would show.
        std::vector<InputBinding> otherAfter;
        std::vector<InputBinding> actionAfter; ///< on the binding's device
    } cases[] = {
        {"a free key replaces the first",
         "Jump",
         0,
         K(Key::J),
         {},
         "Kick",
         {K(Key::K), K(Key::S), C(ControllerButton::X)},
         {K(Key::J), K(Key::Up)}},
        {"Kick's K for Jump: Kick gets W",
         "Jump",
         0,
         K(Key::K),
         {{"Kick", K(Key::W)}},
         "Kick",
         {K(Key::W), K(Key::S), C(ControllerButton::X)},
         {K(Key::K), K(Key::Up)}},
        {"Jump's Up for Kick's second key: Jump gets S",
         "Kick",
         1,
         K(Key::Up),
         {{"Jump", K(Key::S)}},
         "Jump",
         {K(Key::W), K(Key::S), C(ControllerButton::A)},
         {K(Key::K), K(Key::Up)}},
        {"an appended key gives nothing back: Start loses Space",
         "OverHead",
         5,
         K(Key::Space),
         {{"Start", std::nullopt}},
         "Start",
         {K(Key::Return), K(Key::KeypadEnter), C(ControllerButton::Start)},
         {K(Key::L), K(Key::Space)}},
        {"pad buttons swap the same way",
         "Jump",
         0,
         C(ControllerButton::X),
         {{"Kick", C(ControllerButton::A)}},
         "Kick",
         {K(Key::K), K(Key::S), C(ControllerButton::A)},
         {C(ControllerButton::X)}},
        {"the other already has the given-up key: it only loses the binding",
         "Left",
         0,
         K(Key::Right),
         {{"Right", std::nullopt}},
         "Right",
         {K(Key::D), K(Key::A), C(ControllerButton::DPadRight), C(ControllerButton::StickRight)},
         {K(Key::Right), K(Key::Left)}},
        {"its own key again changes nothing",
         "Jump",
         0,
         K(Key::W),
         {},
         "Jump",
         {K(Key::W), K(Key::Up), C(ControllerButton::A)},
         {K(Key::W), K(Key::Up)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        InputBindings bindings = InputBindings::Defaults();
        // The case's name selects this extra setup, so rewording that string in the table without
        // changing it here would silently skip the Rebind.
        if (std::string(c.name).starts_with("the other already"))
        {
            // Slot 5 appends, so Right holds D, Right, A. When Left then takes the Right key it
            // gives up A, which Right already has, so Right simply shrinks to D, A.
            bindings.Rebind("Right", 5, K(Key::A)); // Right holds Left's first key too
        }
        EXPECT_EQ(bindings.Assign(c.action, c.slot, c.binding), c.swaps);
        EXPECT_EQ(bindings.Of(c.other), c.otherAfter);
        // Reading back on the binding's own device lets one table serve key and pad cases alike.
        EXPECT_EQ(bindings.Of(c.action, DeviceOf(c.binding)), c.actionAfter);
        EXPECT_TRUE(bindings.Conflicts().empty()) << "a swap never leaves two actions on one press";
    }
    InputBindings bindings = InputBindings::Defaults();
    EXPECT_THROW(bindings.Assign("Dance", 0, K(Key::Q)), std::invalid_argument);
}

// Editing a table has no effect on an Input until ApplyTo hands it over.
TEST(InputBindings, AppliedBindingsDriveTheVirtualButtons)
{
    InputBindings bindings = InputBindings::Defaults();
    // Slot 0 held W, so J takes its place and Up stays in slot 1.
    bindings.Rebind("Jump", 0, K(Key::J));
    Input input;
    bindings.ApplyTo(input);
    input.InjectKey(Key::J, true);
    input.OnInput();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Without this the press edge from the first round would still be set in the second.
    input.OnFrameEnd();
    input.InjectKey(Key::J, false);
    input.InjectKey(Key::W, true);
    input.OnInput();
    EXPECT_FALSE(input.GetButton("Jump")); // W is no longer Jump's
}

TEST(InputBindings, TheFileRoundTripsAndAnActionLeftOutKeepsItsDefaults)
{
    testing_support::TempDir dir;
    // Nothing here creates the config folder, so Save has to succeed with that directory missing.
    const auto file = dir.path() / "config" / InputBindings::k_fileName;
    InputBindings bindings = InputBindings::Defaults();
    bindings.Rebind("OverHead", 0, K(Key::O));
    bindings.Rebind("Back", 2, C(ControllerButton::Guide));
    ASSERT_TRUE(bindings.Save(file));
    std::string problem;
    EXPECT_EQ(InputBindings::Load(file, problem), bindings);
    EXPECT_EQ(problem, "");

    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it. Opening it this way also discards what Save wrote.
    std::ofstream(file) << "# mine\nJump = Space, PadA\n";
    const InputBindings partial = InputBindings::Load(file, problem);
    EXPECT_EQ(problem, "");
    // The list for Jump replaces its defaults entirely, so W and Up are gone. Space is still one
    // of Start's keys too, yet a shared key is not reported as a problem.
    EXPECT_EQ(partial.Of("Jump"), (std::vector{K(Key::Space), C(ControllerButton::A)}));
    EXPECT_EQ(partial.Of("Left"), InputBindings::Defaults().Of("Left"));
    // A missing file counts as having no changes: defaults come back and the problem text stays
    // empty.
    EXPECT_EQ(InputBindings::Load(dir.path() / "none.txt", problem), InputBindings::Defaults());
    EXPECT_EQ(problem, "");
}

TEST(InputBindings, ABrokenFileGivesTheDefaultsAndSaysWhichLine)
{
    struct Case
    {
        const char* text;
        // A part of the expected message, which holds the line number counted from 1.
        const char* said;
    };
    for (const Case& c :
         {Case{"Jump = Space\nKick = Banana\n", "line 2: Kick: unknown key or button \"Banana\""},
          Case{"Dance = Q\n", "line 1: unknown action \"Dance\""},
          Case{"Jump = W,, Up\n", "line 1: Jump: an empty name"}, Case{"Jump W\n", "line 1: no '='"}})
    {
        std::string problem;
        const InputBindings read = InputBindings::Parse(c.text, "bindings.txt", problem);
        EXPECT_EQ(read, InputBindings::Defaults()) << c.text;
        EXPECT_NE(problem.find("bindings.txt: "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_NE(problem.find("default controls"), std::string::npos) << problem;
    }
}

// The kind changes when a new use arrives, so the steps below alternate events that count with
// events that must not.
TEST(InputKind, TheLastDeviceUsedIsKnownAndHoveringInPlaceDoesNotCount)
{
    Input input;
    input.SetOutputSize({1280, 720});
    EXPECT_EQ(input.LastInputKind(), InputKind::None);
    input.InjectKey(Key::A, true);
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Keyboard);
    EXPECT_TRUE(input.PlayingWithKeys());
    input.InjectKey(Key::A, false);                                  // a release is no new use
    input.InjectPointer(k_mousePointer, PointerPhase::Move, {0, 0}); // where the mouse already is
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Keyboard);
    input.InjectPointer(k_mousePointer, PointerPhase::Move, {40, 30});
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Mouse);
    EXPECT_FALSE(input.PlayingWithKeys());
    input.InjectControllerButton(ControllerButton::A, true);
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Controller);
    // Id 3 is not k_mousePointer, so this press is taken as a finger.
    input.InjectPointer(3, PointerPhase::Down, {100, 100});
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Touch);
    // The wheel has no pointer press of its own but still counts as using the mouse.
    input.InjectWheel({0, 1});
    input.OnInput();
    EXPECT_EQ(input.LastInputKind(), InputKind::Mouse);
}

TEST(ModalPresses, ATakenPressAndItsReleaseNeverReachTheGame)
{
    Input input;
    // Captured by reference, so flipping this flag opens and closes the layer without registering
    // it again.
    bool modal = false;
    std::vector<InputBinding> offered;
    input.AddModalPresses(
        [&](InputBinding press)
        {
            // Recorded before answering, so presses that the layer declines are listed as well.
            offered.push_back(press);
            return modal;
        });
    int events = 0;
    auto id = input.VirtualButtonEvents().Add([&](const VirtualButtonEvent&) { ++events; });

    input.InjectKey(Key::W, true); // held before the layer takes presses
    input.OnInput();
    input.OnFrameEnd();
    EXPECT_TRUE(input.GetButton("Jump"));
    // Drops the count for Jump's press, so the later total covers just the modal part.
    events = 0;

    modal = true;
    input.InjectKey(Key::Escape, true);
    input.InjectControllerButton(ControllerButton::B, true);
    input.OnInput();
    EXPECT_FALSE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetButtonDown("Back"));
    EXPECT_FALSE(input.GetControllerButton(ControllerButton::B));
    input.OnFrameEnd();
    modal = false; // the layer closes before the keys come up
    input.InjectKey(Key::Escape, false);
    input.InjectControllerButton(ControllerButton::B, false);
    input.InjectKey(Key::W, false);
    input.OnInput();
    EXPECT_FALSE(input.GetButtonUp("Back")) << "the release of a taken press is taken too";
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "a key held before the layer comes up as usual";
    // The one event is Jump's release. Escape and B produce none, either when pressed or when
    // released.
    EXPECT_EQ(events, 1);
    // Three entries for W, Escape and B: the releases were not offered, although three keys and
    // buttons came up.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1], InputBinding::Of(Key::Escape));
    input.OnFrameEnd();

    // Taken no more: the next press is the game's.
    input.InjectKey(Key::Escape, true);
    input.OnInput();
    EXPECT_TRUE(input.GetButtonDown("Back"));
    input.VirtualButtonEvents().Remove(id);
}

TEST(ModalPresses, TheHighestLayerIsOfferedFirstAndARemovedLayerTakesNothing)
{
    Input input;
    std::vector<std::string> order;
    // Builds a callback that notes its name and gives a fixed answer. The name and answer are
    // copied into it, while the order list is shared by reference.
    const auto layer = [&order](std::string name, bool takes)
    {
        return [&order, name, takes](InputBinding)
        {
            order.push_back(name);
            return takes;
        };
    };
    const int capture = input.AddModalPresses(layer("capture", true), Input::k_modalCapture);
    const int overlay = input.AddModalPresses(layer("overlay", false), Input::k_modalOverlay);
    const int later = input.AddModalPresses(layer("later capture", false), Input::k_modalCapture);

    input.InjectKey(Key::J, true);
    input.OnInput();
    // The overlay level is asked before the capture level, and within one level the layer added
    // last comes first. The first two decline, so the press travels down to the oldest capture
    // layer.
    EXPECT_EQ(order, (std::vector<std::string>{"overlay", "later capture", "capture"}));
    EXPECT_FALSE(input.GetKey(Key::J)) << "the capture layer took it";
    input.OnFrameEnd();

    input.RemoveModalPresses(capture);
    input.RemoveModalPresses(later);
    input.RemoveModalPresses(overlay);
    input.RemoveModalPresses(overlay); // twice: nothing
    order.clear();
    // J was never released, so a different key is used to get a fresh press.
    input.InjectKey(Key::K, true);
    input.OnInput();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(input.GetButtonDown("Kick"));
}
