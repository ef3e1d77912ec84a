/*
 * Drives the debug console through a real world and input system, with a fake render context that
 * records draw calls in place of a GPU. Tests inject keys and pointer events, run a frame, then
 * look at the recorded calls or at the option values. The options live in the fixture, and the
 * console reaches them only through the getters and setters registered in its constructor. A click
 * needs a frame drawn with the console open first, since the checkbox position is taken from what
 * was drawn.
 */
#include "engine/console/DebugConsole.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "engine/ui/FakeRenderContext.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

using engine::DebugConsole;
using engine::Key;
using engine::PointerPhase;
using ui_test::DrawCall;
using ui_test::FakeRenderContext;

/// Options as a game's container offers them: one that holds its value, one that always reads
/// false and counts the requests it was given.
struct Options
{
    bool showFps = false;
    int adRequests = 0;
};

// Wires world, input, console and fake context together and registers two option containers. The
// declaration order matters: the console takes the address of `input` and draws through `context`,
// so both come before it and outlive it.
class ConsoleFixture : public ::testing::Test
{
protected:
    ConsoleFixture()
    {
        // Gives the input the size of the fake context, so that injected pointer positions and
        // drawn rectangles use the same coordinates.
        input.SetOutputSize(context.size);
        world.AddSystem(input);
        world.AddSystem(console);
        console.RegisterOptions("Display", {{"Show_FPS", [this] { return options.showFps; },
                                             [this](bool v)
                                             {
                                                 options.showFps = v;
                                             }}});
        console.RegisterOptions("DebugOptions", {{"Show_Rewarded_Ad", [] { return false; },
                                                  [this](bool v)
                                                  {
                                                      // Counts only requests to switch on. The getter
                                                      // keeps returning false, so each click asks for true
                                                      // again and adds one.
                                                      options.adRequests += v ? 1 : 0;
                                                  }}});
    }
    ~ConsoleFixture() override
    {
        // The systems are declared after the world and so are destroyed before it. They have to be
        // taken out here, while both sides still exist.
        world.RemoveSystem(console);
        world.RemoveSystem(input);
    }

    void Frame()
    {
        // Cleared first, so that afterwards the list holds this frame's drawing alone.
        context.calls.clear();
        world.RunFrame(1.0 / 60.0);
    }
    void PressF1()
    {
        // Press and release both go in before the frame runs, which makes one whole key press and
        // one toggle.
        input.InjectKey(Key::F1, true);
        input.InjectKey(Key::F1, false);
        Frame();
    }
    /// Clicks the centre of an option's checkbox as drawn in the last frame.
    void Click(const char* container, const char* label)
    {
        const auto rect = console.OptionRect(container, label);
        // A failed ASSERT returns from this helper only; the calling test carries on and its own
        // checks then fail too.
        ASSERT_TRUE(rect.has_value()) << label << " is not shown";
        // Half the height is used on both axes, because the box sits at the left end of a
        // rectangle that is wider than the box. With x 10, y 20 and h 16 the click lands at 18,
        // 28.
        const engine::Vec2 centre{rect->x + rect->h * 0.5f, rect->y + rect->h * 0.5f};
        input.InjectPointer(7, PointerPhase::Move, centre);
        input.InjectPointer(7, PointerPhase::Down, centre);
        input.InjectPointer(7, PointerPhase::Up, centre);
        // Two frames pass before the caller checks the option, and context.calls then holds only
        // the second one's drawing.
        Frame();
        Frame();
    }

    engine::World world{1};
    engine::Input input;
    FakeRenderContext context;
    DebugConsole console{&input, [this]
                         {
                             return &context;
                         }};
    Options options;
};

TEST_F(ConsoleFixture, F1OpensAndClosesTheConsole)
{
    Frame();
    EXPECT_FALSE(console.IsOpen());
    EXPECT_TRUE(context.calls.empty()) << "a closed console draws nothing";

    PressF1();
    EXPECT_TRUE(console.IsOpen());
    ASSERT_FALSE(context.calls.empty());
    for (const DrawCall& call : context.calls)
    {
        EXPECT_EQ(call.kind, DrawCall::Kind::Triangles);
        EXPECT_TRUE(call.clip.has_value()) << "every list is clipped";
    }
    EXPECT_EQ(context.created, 1) << "the font atlas is uploaded once";
    EXPECT_FALSE(context.clip.has_value()) << "the clip is cleared afterwards";

    // A second frame with the console open must reuse the texture, so the count stays at 1.
    Frame();
    EXPECT_EQ(context.created, 1);

    PressF1();
    EXPECT_FALSE(console.IsOpen());
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(ConsoleFixture, ListsEveryOptionWithItsCurrentValue)
{
    // Changed behind the console's back, so the list below is right only if it calls the getter
    // and keeps no copy of the value.
    options.showFps = true;
    // Works while the console is still closed. The order is that of registration; sorted by name,
    // "DebugOptions" would come first.
    const auto list = console.ListOptions();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].container, "Display");
    EXPECT_EQ(list[0].label, "Show_FPS");
    EXPECT_TRUE(list[0].value);
    EXPECT_EQ(list[1].label, "Show_Rewarded_Ad");
    EXPECT_FALSE(list[1].value);

    PressF1();
    EXPECT_TRUE(console.OptionRect("Display", "Show_FPS").has_value());
    EXPECT_TRUE(console.OptionRect("DebugOptions", "Show_Rewarded_Ad").has_value());
    EXPECT_FALSE(console.OptionRect("Display", "Missing").has_value());
}

TEST_F(ConsoleFixture, ClickingACheckboxSetsTheOption)
{
    PressF1();
    Click("Display", "Show_FPS");
    EXPECT_TRUE(options.showFps);
    // A click sends the opposite of the current value, so the second one switches the option off
    // again.
    Click("Display", "Show_FPS");
    EXPECT_FALSE(options.showFps);

    // A switch that always reads false: every click is a fresh request.
    Click("DebugOptions", "Show_Rewarded_Ad");
    Click("DebugOptions", "Show_Rewarded_Ad");
    EXPECT_EQ(options.adRequests, 2);
}

TEST_F(ConsoleFixture, ClicksWhileClosedChangeNothing)
{
    // Opened once only to learn where the checkbox lies, then closed again, so that the click
    // below hits the spot where the box would be.
    PressF1();
    const auto rect = console.OptionRect("Display", "Show_FPS");
    ASSERT_TRUE(rect.has_value());
    PressF1();
    const engine::Vec2 centre{rect->x + rect->h * 0.5f, rect->y + rect->h * 0.5f};
    input.InjectPointer(1, PointerPhase::Down, centre);
    input.InjectPointer(1, PointerPhase::Up, centre);
    Frame();
    // Reopened for two more frames, so that a click held back while the console was closed would
    // show up now.
    PressF1();
    Frame();
    EXPECT_FALSE(options.showFps);
}

TEST_F(ConsoleFixture, SetOptionByNameAndMisuse)
{
    EXPECT_TRUE(console.SetOption("Display", "Show_FPS", true));
    EXPECT_TRUE(options.showFps);

    engine::ScopedLogCapture log;
    // An unknown label returns false and leaves a warning that names it, so a typing mistake can
    // be found in the log.
    EXPECT_FALSE(console.SetOption("Display", "Show_Grid", true));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Show_Grid"));

    console.RegisterOptions("Broken", {{"Explodes", [] { return false; },
                                        [](bool)
                                        {
                                            throw std::runtime_error("setter failed");
                                        }}});
    // The result says that the option was found, not that its setter worked. The exception is
    // caught inside the call and reaches the caller only as a logged error.
    EXPECT_TRUE(console.SetOption("Broken", "Explodes", true));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "setter failed"));
}

TEST_F(ConsoleFixture, RegisteringAgainReplacesAndUnregisterRemoves)
{
    console.RegisterOptions("Display", {{"Show_Grid", [] { return true; },
                                         [](bool) {
                                         }}});
    auto list = console.ListOptions();
    // Still two entries: the new set took the place of the old one under the same container name,
    // at its old position, and Show_FPS is gone.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].label, "Show_Grid");
    console.UnregisterOptions("Display");
    list = console.ListOptions();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].container, "DebugOptions");
}

} // namespace
