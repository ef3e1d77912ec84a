#pragma once

#include "engine/core/Math.h"
#include "engine/input/Keys.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{

class Input;

/// A line of an input script that cannot be read; the message is "<file>:<line>: <problem>".
class InputScriptError : public std::runtime_error
{
public:
    InputScriptError(const std::string& message, int line) : std::runtime_error(message), m_line(line) {}
    /// 1-based line number of the bad line.
    int Line() const { return m_line; }

private:
    int m_line;
};

/// Timed input replayed into the real game: one event a line, "FRAME VERB ARGS", '#' starts a
/// comment, blank lines are skipped. FRAME counts the frames from 1 (the first frame run); the
/// events of a frame take effect in that frame, in the order written. Verbs:
///   key-down NAME / key-up NAME   a key (KeyName: "Return", "Escape", "Left", "W", "F9") or a
///                                 controller button (ControllerButtonName: "PadA", "PadDPadDown")
///   key NAME                      down, then up k_tapFrames frames later
///   click X Y                     a left-mouse click at X, Y of the 1280 x 720 logical screen
///                                 (stretched over the output), down and up in the same frame
///   screenshot FILE               writes that frame as a PNG (a path relative to the working folder)
///   quit                          ends the run after that frame
/// Frames must not decrease from one line to the next.
class InputScript
{
public:
    static constexpr std::uint64_t k_tapFrames = 6;
    static constexpr Vec2 k_logicalScreen{1280.0f, 720.0f};

    struct KeyAction
    {
        bool controller = false;
        int code = 0; ///< Key or ControllerButton value
        bool down = true;
    };
    struct Click
    {
        Vec2 position; ///< logical screen units
    };
    struct Screenshot
    {
        std::filesystem::path file;
    };
    struct Quit
    {
    };
    using Action = std::variant<KeyAction, Click, Screenshot, Quit>;

    struct Event
    {
        std::uint64_t frame = 0;
        Action action;
        int line = 0;
    };

    /// Parses a script; `source` names it in messages. Throws InputScriptError on the first bad line.
    static InputScript Parse(std::string_view text, std::string_view source);
    /// Reads and parses `file`; throws InputScriptError (line 0) when it cannot be read.
    static InputScript Load(const std::filesystem::path& file);

    /// Events in the order they take effect (a tap's release placed at its frame).
    const std::vector<Event>& Events() const { return m_events; }

private:
    std::vector<Event> m_events;
};

/// Feeds a script's events into the input frame by frame. Screenshots and the quit are handed to
/// the callbacks, so the player needs no renderer.
class InputScriptPlayer
{
public:
    explicit InputScriptPlayer(InputScript script) : m_script(std::move(script)) {}

    struct Sink
    {
        Input* input = nullptr;
        Vec2 outputPixels{1280.0f, 720.0f};
        std::function<void(const std::filesystem::path&, std::uint64_t frame)> screenshot;
        std::function<void()> quit;
    };

    /// Applies the events of `frame` (1 = the first frame) and of any earlier frame not yet applied.
    void Apply(std::uint64_t frame, const Sink& sink);
    bool Finished() const { return m_next >= m_script.Events().size(); }

private:
    InputScript m_script;
    std::size_t m_next = 0;
};

} // namespace engine
