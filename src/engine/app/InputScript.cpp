/*
 * Turns a text of timed events into a list sorted by frame, then replays that list into the input
 * and two callbacks. Parsing goes line by line: cut the comment, split into words, check the frame
 * number, then let the verb build the action. The releases of taps wait in a second list and are
 * merged in at the end, because later lines may still add events before them. The player keeps one
 * index into the finished list, which only moves forward, so the caller should pass frames in
 * rising order.
 */
#include "engine/app/InputScript.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{
// Splits at blanks, tabs and carriage returns, so a file with Windows line ends reads the same.
// The words are views into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
        {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        {
            ++i;
        }
        if (i > start)
        {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word has to be the number: "12x" stops at the x and fails, as does a value too large
// for T. For an unsigned T a minus sign fails too.
template <class T> bool ParseNumber(std::string_view word, T& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    return error == std::errc{} && ptr == end;
}
} // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source)
{
    InputScript script;
    std::vector<Event> taps; // releases of "key" verbs, merged in by frame below
    std::uint64_t lastFrame = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    // A last line without a newline ends at text.size(), which sets pos to size + 1 and stops the
    // loop. An empty text runs once, as one blank line.
    while (pos <= text.size())
    {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
        {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
        {
            continue;
        }
        // Always throws, so the code after a call to it can rely on the condition that was
        // checked.
        const auto fail = [&](const std::string& problem)
        {
            throw InputScriptError(std::string(source) + ":" + std::to_string(lineNumber) + ": " + problem,
                                   lineNumber);
        };
        // The count leaves out the frame number and the verb, hence the 2. It reads words[1], so
        // it may be called only once a verb is known to be there.
        const auto arguments = [&](std::size_t count)
        {
            if (words.size() != count + 2)
            {
                fail("\"" + std::string(words[1]) + "\" takes " + std::to_string(count) + " argument" +
                     (count == 1 ? "" : "s"));
            }
        };

        std::uint64_t frame = 0;
        if (!ParseNumber(words[0], frame) || frame == 0)
        {
            fail("the line must start with a frame number from 1 (\"FRAME VERB ARGS\"), not \"" +
                 std::string(words[0]) + "\"");
        }
        // Equal frames are fine and keep their written order. A falling one is refused, since both
        // the merge of the taps and the player need the list sorted by frame.
        if (frame < lastFrame)
        {
            fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        }
        lastFrame = frame;
        if (words.size() < 2)
        {
            fail("a verb must follow the frame number");
        }
        const std::string_view verb = words[1];
        // The action starts as Quit, so the "quit" branch below has only its argument count to
        // check.
        Event event{frame, Quit{}, lineNumber};
        if (verb == "key-down" || verb == "key-up" || verb == "key")
        {
            arguments(1);
            KeyAction key;
            // Keyboard names are tried first; a name found in neither table is an error. The
            // controller flag records which enum the code belongs to, and the player casts it back
            // by that flag.
            if (auto k = KeyFromName(words[2]))
            {
                key.code = static_cast<int>(*k);
            }
            else if (auto b = ControllerButtonFromName(words[2]))
            {
                key.controller = true;
                key.code = static_cast<int>(*b);
            }
            else
            {
                fail("unknown key \"" + std::string(words[2]) +
                     "\" (key names such as Return, Escape, Left, "
                     "Space, W; controller buttons such as PadA)");
            }
            key.down = verb != "key-up";
            event.action = key;
            if (verb == "key")
            {
                // The release copies the key and its device, so it lets go of exactly what was
                // pressed. "10 key Space" presses in frame 10 and releases in frame 16.
                KeyAction up = key;
                up.down = false;
                taps.push_back(Event{frame + k_tapFrames, up, lineNumber});
            }
        }
        else if (verb == "click")
        {
            arguments(2);
            float x = 0.0f;
            float y = 0.0f;
            if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y) || x < 0.0f || y < 0.0f ||
                x > k_logicalScreen.x || y > k_logicalScreen.y)
            {
                fail("click needs X from 0 to 1280 and Y from 0 to 720");
            }
            event.action = Click{{x, y}};
        }
        else if (verb == "screenshot")
        {
            arguments(1);
            event.action = Screenshot{std::filesystem::path(std::string(words[2]))};
        }
        else if (verb == "quit")
        {
            arguments(0);
        }
        else
        {
            fail("unknown verb \"" + std::string(verb) +
                 "\" (key-down, key-up, key, click, screenshot, quit)");
        }
        script.m_events.push_back(std::move(event));
    }
    // A tap's release joins the frame it falls in, after the events written for that frame.
    for (Event& tap : taps)
    {
        // Finds the first event of a later frame, so the release lands behind all those of its own
        // frame and the list stays sorted. Two releases in the same frame keep the order of their
        // lines, because the second goes in after the first.
        auto at = std::upper_bound(script.m_events.begin(), script.m_events.end(), tap.frame,
                                   [](std::uint64_t frame, const Event& e) { return frame < e.frame; });
        script.m_events.insert(at, std::move(tap));
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file)
{
    // Binary mode hands over the bytes unchanged; carriage returns are dropped when the lines are
    // split.
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw InputScriptError(file.string() + ": cannot read the input script", 0);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// Events of frames that were skipped are caught up here, so a gap in the frame numbers loses
// nothing. A second call for the same frame finds nothing left to do.
void InputScriptPlayer::Apply(std::uint64_t frame, const Sink& sink)
{
    const auto& events = m_script.Events();
    while (m_next < events.size() && events[m_next].frame <= frame)
    {
        // The index moves on before the event is handled, so an event whose target is not set is
        // used up and does not hold back the rest.
        const InputScript::Event& event = events[m_next++];
        if (const auto* key = std::get_if<InputScript::KeyAction>(&event.action))
        {
            if (!sink.input)
            {
                continue;
            }
            if (key->controller)
            {
                sink.input->InjectControllerButton(static_cast<ControllerButton>(key->code), key->down);
            }
            else
            {
                sink.input->InjectKey(static_cast<Key>(key->code), key->down);
            }
        }
        else if (const auto* click = std::get_if<InputScript::Click>(&event.action))
        {
            if (!sink.input)
            {
                continue;
            }
            // Scales each axis on its own: with an output of 2560 x 1440, a click at 640, 360
            // lands on pixel 1280, 720.
            const Vec2 pixels{click->position.x * sink.outputPixels.x / InputScript::k_logicalScreen.x,
                              click->position.y * sink.outputPixels.y / InputScript::k_logicalScreen.y};
            sink.input->InjectPointer(k_mousePointer, PointerPhase::Down, pixels);
            sink.input->InjectPointer(k_mousePointer, PointerPhase::Up, pixels);
        }
        else if (const auto* shot = std::get_if<InputScript::Screenshot>(&event.action))
        {
            if (sink.screenshot)
            {
                // Passes the frame the script asked for, which is lower than the current one when
                // the event is caught up late.
                sink.screenshot(shot->file, event.frame);
            }
        }
        else if (sink.quit)
        {
            // Quit is the one action left at this point. The loop goes on, so later events of the
            // same frame still take effect.
            sink.quit();
        }
    }
}

} // namespace engine
