/*
 * Parses input scripts, which are text lines with a frame number, a verb and its arguments, and
 * plays one back into an Input. Parsing yields a list of events in frame order or throws an error
 * that names the source and the line. The player then hands over the events of a given frame: keys
 * and clicks go to the Input, while screenshots and quitting go to callbacks in the sink.
 */
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using engine::InputScript;
using engine::InputScriptError;

TEST(InputScript, ReadsEveryVerbWithCommentsAndBlankLines)
{
    const InputScript script = InputScript::Parse("# a flow\n"
                                                  "\n"
                                                  "10 key-down Left   # hold\n"
                                                  "12 key-up Left\n"
                                                  "20 key Return\n"
                                                  "21 key PadDPadDown\n"
                                                  "30 click 640 360\n"
                                                  "40 screenshot out/menu.png\n"
                                                  "50 quit\n",
                                                  "flow.txt");
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 9u);
    std::vector<std::uint64_t> frames;
    for (const auto& e : events)
    {
        frames.push_back(e.frame);
    }
    // The taps' releases fall 6 frames later, in frame order.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{10, 12, 20, 21, 26, 27, 30, 40, 50}));
    const auto& release = std::get<InputScript::KeyAction>(events[4].action);
    EXPECT_FALSE(release.down);
    EXPECT_EQ(release.code, static_cast<int>(engine::Key::Return));
    const auto& pad = std::get<InputScript::KeyAction>(events[3].action);
    EXPECT_TRUE(pad.controller);
    EXPECT_EQ(pad.code, static_cast<int>(engine::ControllerButton::DPadDown));
    EXPECT_EQ(std::get<InputScript::Click>(events[6].action).position, (engine::Vec2{640.0f, 360.0f}));
    EXPECT_EQ(std::get<InputScript::Screenshot>(events[7].action).file, "out/menu.png");
    EXPECT_TRUE(std::holds_alternative<InputScript::Quit>(events[8].action));
}

TEST(InputScript, ABadLineNamesItsNumber)
{
    struct Case
    {
        const char* line;
        const char* problem;
    };
    // Frames count from 1, so 0 is refused like text and negative numbers. Clicks are given on a
    // 1280x720 screen, which puts x = 1300 outside. The last case steps back from frame 4 to 2,
    // and frames may not decrease.
    const Case cases[] = {
        {"x key Return", "frame number"},     {"0 key Return", "frame number"},
        {"-3 key Return", "frame number"},    {"5", "verb must follow"},
        {"5 press Return", "unknown verb"},   {"5 key Enterr", "unknown key"},
        {"5 key", "takes 1 argument"},        {"5 key Return Space", "takes 1 argument"},
        {"5 click 10", "takes 2 arguments"},  {"5 click 10 abc", "click needs"},
        {"5 click 1300 10", "click needs"},   {"5 quit now", "takes 0 arguments"},
        {"5 screenshot", "takes 1 argument"}, {"2 key Return", "comes after frame 4"},
    };
    for (const Case& c : cases)
    {
        const std::string text = std::string("# header\n4 key Space\n") + c.line + "\n";
        try
        {
            InputScript::Parse(text, "s.txt");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.line << " was accepted";
        }
        catch (const InputScriptError& e)
        {
            EXPECT_EQ(e.Line(), 3) << c.line;
            EXPECT_NE(std::string(e.what()).find("s.txt:3: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, PlayerFeedsEachFrameOnceAndScalesClicks)
{
    engine::Input input;
    input.SetOutputSize({2560.0f, 1440.0f});
    engine::InputScriptPlayer player(InputScript::Parse(
        "1 key-down Escape\n2 key-up Escape\n2 click 640 360\n3 screenshot a.png\n3 quit\n", "s"));
    std::vector<std::uint64_t> shots;
    bool quit = false;
    engine::InputScriptPlayer::Sink sink;
    sink.input = &input;
    // Twice the script's 1280x720 in each direction, so a click at 640, 360 must arrive at 1280,
    // 720.
    sink.outputPixels = {2560.0f, 1440.0f};
    sink.screenshot = [&](const std::filesystem::path&, std::uint64_t frame)
    {
        shots.push_back(frame);
    };
    sink.quit = [&]
    {
        quit = true;
    };
    std::vector<engine::Vec2> downs;
    input.PointerEvents().Add(
        [&](const engine::PointerEvent& e)
        {
            // Only presses are collected, so other phases of a click do not disturb the count.
            if (e.phase == engine::PointerPhase::Down)
            {
                downs.push_back(e.position);
            }
        });

    // Each frame goes in this order: Apply queues the events, OnInput makes them visible to the
    // key queries, and OnFrameEnd closes the frame so that "down" and "up" last for one frame
    // only.
    player.Apply(1, sink);
    input.OnInput();
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Escape));
    input.OnFrameEnd();
    player.Apply(1, sink); // the same frame again adds nothing
    input.OnInput();
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Escape));
    input.OnFrameEnd();
    player.Apply(2, sink);
    input.OnInput();
    EXPECT_TRUE(input.GetKeyUp(engine::Key::Escape));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (engine::Vec2{1280.0f, 720.0f}));
    EXPECT_FALSE(quit);
    // No OnInput is needed this time, because the screenshot and the quit reach their callbacks
    // directly from Apply.
    player.Apply(3, sink);
    EXPECT_EQ(shots, (std::vector<std::uint64_t>{3}));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(player.Finished());
}

} // namespace
