/*
 * Exercises the Input system inside a running World, from raw key, pad and SDL events to the
 * virtual buttons that game code asks for. Events are queued first and take effect when Frame runs
 * the World; a Watcher component then copies the states during Update, because press and release
 * edges are gone once the frame has ended. The fixture also records virtual button events in
 * order, so a test can check both what was polled and what was announced. Later tests cover
 * binding data in JSON and the names it uses.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::ControllerButton;
using engine::Input;
using engine::Key;
using engine::PointerPhase;
using engine::Vec2;

// The frame length in seconds handed to RunFrame, sixty frames to the second.
constexpr double k_frame = 1.0 / 60.0;

/// Edge and held states as a behaviour sees them in its Update.
struct Seen
{
    // The order held, down, up matters: the tests fill this struct by position, so Seen{true,
    // false, false} means held without an edge.
    bool held = false;
    bool down = false;
    bool up = false;
    // Lets a single EXPECT_EQ compare the three flags together.
    bool operator==(const Seen&) const = default;
};

/// Reads the Input during Update, where game code reads it (edges are cleared at frame end).
class Watcher : public engine::Behaviour
{
public:
    explicit Watcher(std::function<void()> read) : m_read(std::move(read)) {}
    void Update() override { m_read(); }

private:
    // Runs inside the World's frame, so whatever it captures has to outlive the Watcher.
    std::function<void()> m_read;
};

/// An Input system in a World, with every virtual button event recorded as "+Name" / "-Name".
class InputFixture : public ::testing::Test
{
protected:
    InputFixture()
    {
        // Registers the input as a system so that RunFrame drives it; the tests then need no
        // OnInput or OnFrameEnd calls of their own.
        world.AddSystem(input);
        input.VirtualButtonEvents().Add([this](const engine::VirtualButtonEvent& e)
                                        { events.push_back((e.pressed ? "+" : "-") + e.name); });
        world.CreateGameObject("watcher").AddComponent<Watcher>(
            [this]
            {
                // Copies the states into the fixture. Asking the Input for edges after Frame
                // returns would give false.
                button = {input.GetButton(watchedButton), input.GetButtonDown(watchedButton),
                          input.GetButtonUp(watchedButton)};
                key = {input.GetKey(watchedKey), input.GetKeyDown(watchedKey), input.GetKeyUp(watchedKey)};
            });
    }
    // The input is declared after the world and so is destroyed before it. Removing it here keeps
    // the World from holding a system that no longer exists.
    ~InputFixture() override { world.RemoveSystem(input); }

    void Frame() { world.RunFrame(k_frame); }

    // Read afresh in the Watcher's Update, so a test may change the watched button or key at any
    // time before the Frame that matters.
    std::string watchedButton = "Jump";
    Key watchedKey = Key::Space;
    Seen button; ///< the watched button in the last frame's Update
    Seen key;

    engine::World world{1};
    Input input;
    std::vector<std::string> events;
};

// One key and the virtual button it should drive under the default bindings.
struct KeyCase
{
    Key key;
    const char* button;
};

class DefaultKeyMapping : public InputFixture, public ::testing::WithParamInterface<KeyCase>
{
};

// Walks through a full press in four frames: press edge, held, release edge, nothing.
TEST_P(DefaultKeyMapping, KeyPressAndReleaseDriveTheVirtualButton)
{
    const KeyCase c = GetParam();
    watchedButton = c.button;
    input.InjectKey(c.key, true);
    Frame();
    EXPECT_EQ(button, (Seen{true, true, false}));
    Frame();
    EXPECT_EQ(button, (Seen{true, false, false})) << "held across frames; the press edge lasts one frame";
    input.InjectKey(c.key, false);
    Frame();
    EXPECT_EQ(button, (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(button, (Seen{}));
    // Four frames but two events: holding the key does not announce the button again.
    EXPECT_EQ(events, (std::vector<std::string>{std::string("+") + c.button, std::string("-") + c.button}));
}

// Several keys lead to one button here, such as A and Left for Left, so each pairing runs as a
// test of its own.
INSTANTIATE_TEST_SUITE_P(Defaults, DefaultKeyMapping,
                         ::testing::Values(KeyCase{Key::A, "Left"}, KeyCase{Key::Left, "Left"},
                                           KeyCase{Key::D, "Right"}, KeyCase{Key::Right, "Right"},
                                           KeyCase{Key::W, "Jump"}, KeyCase{Key::Up, "Jump"},
                                           KeyCase{Key::K, "Kick"}, KeyCase{Key::S, "Kick"},
                                           KeyCase{Key::L, "OverHead"}, KeyCase{Key::Space, "Start"},
                                           KeyCase{Key::Return, "Start"}, KeyCase{Key::KeypadEnter, "Start"},
                                           KeyCase{Key::Escape, "Back"}));

TEST_F(InputFixture, VirtualButtonStaysHeldUntilItsLastKeyIsReleased)
{
    watchedButton = "Left";
    input.InjectKey(Key::A, true);
    input.InjectKey(Key::Left, true);
    Frame();
    input.InjectKey(Key::A, false);
    Frame();
    // Releasing A gives no release edge, because the Left key still holds the button.
    EXPECT_EQ(button, (Seen{true, false, false}));
    input.InjectKey(Key::Left, false);
    Frame();
    EXPECT_FALSE(input.GetButton("Left"));
    EXPECT_EQ(events, (std::vector<std::string>{"+Left", "-Left"}));
}

TEST_F(InputFixture, EventsTakeEffectInTheNextFramesInputStep)
{
    input.InjectKey(Key::Space, true);
    EXPECT_FALSE(input.GetKey(Key::Space)) << "queued, not applied, before the frame";
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(key, (Seen{true, true, false}));
    EXPECT_TRUE(input.GetKey(Key::Space)) << "held stays after the frame";
    EXPECT_FALSE(input.GetKeyDown(Key::Space)) << "edges are cleared at the frame's end";
}

TEST_F(InputFixture, KeyPressedAndReleasedWithinOneFrameShowsBothEdges)
{
    std::vector<std::pair<Key, bool>> keyEvents;
    input.KeyEvents().Add([&](const engine::KeyEvent& e) { keyEvents.emplace_back(e.key, e.pressed); });
    watchedKey = Key::F1;
    input.InjectKey(Key::F1, true);
    input.InjectKey(Key::F1, false);
    Frame();
    // Held is already false by Update, yet both edges are set, so a tap shorter than a frame is
    // not lost to code that polls.
    EXPECT_EQ(key, (Seen{false, true, true}));
    // The events keep the order in which they were injected.
    EXPECT_EQ(keyEvents, (std::vector<std::pair<Key, bool>>{{Key::F1, true}, {Key::F1, false}}));
    Frame();
    EXPECT_EQ(key, (Seen{}));
}

TEST_F(InputFixture, ControllerButtonsFromTwoPadsShareTheirVirtualButton)
{
    // The last argument tells the pads apart, so the same button on pads 0 and 1 counts as two
    // holders of Jump.
    input.InjectControllerButton(ControllerButton::A, true, 0);
    input.InjectControllerButton(ControllerButton::A, true, 1);
    Frame();
    input.InjectControllerButton(ControllerButton::A, false, 0);
    Frame();
    EXPECT_TRUE(input.GetButton("Jump")) << "pad 1 still holds it";
    input.InjectControllerButton(ControllerButton::A, false, 1);
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(events, (std::vector<std::string>{"+Jump", "-Jump"}));
}

TEST_F(InputFixture, StickPressesPastHalfAndReleasesBelowTheLowerThreshold)
{
    // Sends one stick position as SDL would and runs a frame, so each call below is one step of
    // the stick's movement.
    auto axis = [&](float value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        // SDL gives axes as signed 16-bit values, so -0.6 becomes -19660 after the fraction is cut
        // off.
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        input.HandleEvent(e);
        Frame();
    };
    // From rest, -0.45 is not far enough to press. The same value further down keeps the button
    // held, since it is then approached from -0.6.
    axis(-0.45f);
    EXPECT_FALSE(input.GetButton("Left"));
    axis(-0.6f);
    EXPECT_TRUE(input.GetButton("Left"));
    axis(-0.45f);
    EXPECT_TRUE(input.GetButton("Left")) << "between the thresholds it keeps its state";
    axis(-0.3f);
    EXPECT_FALSE(input.GetButton("Left"));
    axis(0.7f);
    EXPECT_TRUE(input.GetButton("Right"));
    // The return to -0.45 adds no event, which is the flicker that two separate thresholds
    // prevent.
    EXPECT_EQ(events, (std::vector<std::string>{"+Left", "-Left", "+Right"}));
}

TEST_F(InputFixture, RemovedControllerReleasesWhatItHeld)
{
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    // The removal below must carry this same id, as it is what links the held button to the
    // device.
    down.cbutton.which = 7;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    watchedButton = "Kick";
    input.HandleEvent(down);
    Frame();
    EXPECT_EQ(button, (Seen{true, true, false}));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    // No button-up event is sent, so the release edge checked next has to come from the removal
    // itself.
    input.HandleEvent(removed);
    Frame();
    EXPECT_EQ(button, (Seen{false, false, true}));
}

TEST_F(InputFixture, TouchPositionsAreScaledToTheOutputAndCounted)
{
    // SDL reports finger positions as fractions from 0 to 1, so they need an output size to become
    // pixels.
    input.SetOutputSize({1920.0f, 1080.0f});
    std::vector<engine::PointerEvent> pointers;
    input.PointerEvents().Add([&](const engine::PointerEvent& e) { pointers.push_back(e); });

    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.HandleEvent(e);
    };
    finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 9, 0.75f, 0.1f);
    Frame();
    EXPECT_EQ(input.TouchCount(), 2);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].id, 4);
    EXPECT_TRUE(pointers[0].touch);
    // 0.25 of 1920 is 480, and 0.5 of 1080 is 540.
    EXPECT_FLOAT_EQ(pointers[0].position.x, 480.0f);
    EXPECT_FLOAT_EQ(pointers[0].position.y, 540.0f);

    finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);
    // Finger 4 lifts after finger 9 has moved, so the last pointer event seen is the Up.
    finger(SDL_FINGERUP, 4, 0.25f, 0.5f);
    Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, 9);
    EXPECT_FLOAT_EQ(input.Pointers()[0].position.x, 960.0f);
    // The press position keeps where finger 9 first landed, 0.75 of 1920, while the current
    // position has moved on to 960.
    EXPECT_FLOAT_EQ(input.Pointers()[0].pressPosition.x, 1440.0f);
    EXPECT_EQ(pointers.back().phase, PointerPhase::Up);
}

TEST_F(InputFixture, MouseEventsSynthesisedFromTouchAreDropped)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes up from touches. Counting them would turn one tap
    // into a touch and a mouse press.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(e);
    // The same event again, now from a real mouse.
    e.button.which = 0;
    e.button.x = 100;
    e.button.y = 50;
    input.HandleEvent(e);
    Frame();
    ASSERT_EQ(input.Pointers().size(), 1u) << "only the real mouse press counts";
    EXPECT_EQ(input.Pointers()[0].id, engine::k_mousePointer);
    EXPECT_EQ(input.TouchCount(), 0) << "the mouse is not a touch";
    EXPECT_TRUE(input.MouseHeld());
}

TEST_F(InputFixture, HighDpiMousePositionsAreScaledToOutputPixels)
{
    // The second size is the one mouse coordinates are given in. 2560 over 1280 makes a factor of
    // 2, so (100, 40) becomes (200, 80).
    input.SetOutputSize({2560.0f, 1440.0f}, {1280.0f, 720.0f});
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 40;
    input.HandleEvent(e);
    Frame();
    EXPECT_FLOAT_EQ(input.MousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 80.0f);
    EXPECT_TRUE(input.Pointers().empty()) << "hovering is not a pointer";
}

TEST_F(InputFixture, KeyRepeatsAreNotPresses)
{
    int presses = 0;
    input.KeyEvents().Add([&](const engine::KeyEvent& e) { presses += e.pressed ? 1 : 0; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    input.HandleEvent(e);
    // SDL marks the key-down events of a key that stays down with this flag, so the two that
    // follow add no press.
    e.key.repeat = 1;
    input.HandleEvent(e);
    input.HandleEvent(e);
    Frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"+Jump"}));
}

TEST_F(InputFixture, AThrowingSubscriberIsLoggedAndTheOthersStillRun)
{
    engine::ScopedLogCapture log;
    // Added before the counting subscriber, so the exception is thrown while the other one is
    // still waiting for its turn.
    input.VirtualButtonEvents().Add([](const engine::VirtualButtonEvent&)
                                    { throw std::runtime_error("boom"); });
    int later = 0;
    input.VirtualButtonEvents().Add([&](const engine::VirtualButtonEvent&) { ++later; });
    input.InjectKey(Key::W, true);
    Frame();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "boom"));
}

TEST_F(InputFixture, LoadedBindingsReplaceOnlyTheNamedButtons)
{
    // Dash is not among the default actions, so loading may add a button as well as replace the
    // list of an existing one.
    input.LoadBindings(R"({"Jump": ["Q", "PadB"], "Dash": ["LeftShift"]})", "test.json");
    input.InjectKey(Key::W, true);
    input.InjectKey(Key::Q, true);
    input.InjectKey(Key::LeftShift, true);
    input.InjectKey(Key::K, true);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"+Jump", "+Dash", "+Kick"})) << "W no longer jumps";
    // B goes down before Q comes up in the same queue, so Jump passes from key to pad without
    // being let go.
    input.InjectControllerButton(ControllerButton::B, true);
    input.InjectKey(Key::Q, false);
    Frame();
    EXPECT_TRUE(input.GetButton("Jump")) << "the pad's B holds it";
    EXPECT_TRUE(input.GetButton("Back")) << "B still also means Back";
}

// Faulty JSON together with a piece of the message it should cause.
struct BadBindings
{
    const char* json;
    const char* expected; ///< part of the message
};

class BadBindingData : public InputFixture, public ::testing::WithParamInterface<BadBindings>
{
};

TEST_P(BadBindingData, StopsWithAMessageNamingTheProblemAndChangesNothing)
{
    const BadBindings c = GetParam();
    try
    {
        input.LoadBindings(c.json, "bindings.json");
        // Reached when LoadBindings did not throw; FAIL records the failure and leaves the test.
        FAIL() << "accepted " << c.json;
    }
    catch (const std::runtime_error& e)
    {
        // The message has to name both the source passed to LoadBindings and the entry at fault,
        // so that whoever edits the data can find it.
        const std::string message = e.what();
        EXPECT_NE(message.find("bindings.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    input.InjectKey(Key::W, true);
    Frame();
    EXPECT_TRUE(input.GetButton("Jump")) << "defaults kept";
}

// The cases go from the outside in: broken syntax, wrong top-level type, wrong entry type, wrong
// element type, unknown name.
INSTANTIATE_TEST_SUITE_P(Malformed, BadBindingData,
                         ::testing::Values(BadBindings{"{\"Jump\": [\"W\"", "not valid JSON"},
                                           BadBindings{"[\"W\"]", "expected an object"},
                                           BadBindings{R"({"Jump": "W"})", "entry \"Jump\": expected a list"},
                                           BadBindings{R"({"Jump": ["W", 3]})",
                                                       "entry \"Jump\": expected key names as strings"},
                                           BadBindings{R"({"Jump": ["W"], "Kick": ["Kee"]})",
                                                       "entry \"Kick\": unknown key name \"Kee\""}));

TEST(KeyNames, RoundTripForKeysAndControllerButtons)
{
    for (Key key : {Key::A, Key::Num0, Key::Space, Key::F1, Key::Left, Key::RightAlt})
    {
        // KeyFromName returns an optional, so an unrecognised name fails this comparison too.
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    // Controller buttons are numbered from 0 without gaps, which is why the cast covers the whole
    // range and a new button without a name would fail here.
    for (int i = 0; i < engine::k_controllerButtonCount; ++i)
    {
        const auto button = static_cast<ControllerButton>(i);
        EXPECT_EQ(engine::ControllerButtonFromName(engine::ControllerButtonName(button)), button);
    }
    EXPECT_FALSE(engine::KeyFromName("a").has_value()) << "names are case-sensitive";
}

} // namespace
