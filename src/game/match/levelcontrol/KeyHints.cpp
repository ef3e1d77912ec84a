/*
 * Keeps the key hint text in step with the bindings and the device in use. Update gathers
 * everything the line depends on into one small value each frame and compares it with the last
 * one. Only on a difference does it call the static Line, which looks up each action's first
 * binding and joins the parts.
 */
#include "game/match/levelcontrol/KeyHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/match/levelcontrol/Objects_Level.h"

namespace game
{

namespace
{
/// The first binding of `action` on `device`, as a screen writes it; empty when it has none.
std::string First(const engine::Input& input, const char* action, engine::BindingDevice device)
{
    if (const auto* bindings = input.Bindings(action))
    {
        // The order of the list decides: with two keyboard bindings for an action, the earlier one
        // is named.
        for (const engine::InputBinding binding : *bindings)
        {
            if (engine::DeviceOf(binding) == device)
            {
                return engine::BindingLabel(binding);
            }
        }
    }
    return {};
}
} // namespace

std::string KeyHints::Line(const engine::Input& input, bool overHead)
{
    if (!input.PlayingWithKeys())
    {
        return {};
    }
    // Every input kind other than a controller gets the keyboard's labels.
    const engine::BindingDevice device = input.LastInputKind() == engine::InputKind::Controller
                                             ? engine::BindingDevice::Controller
                                             : engine::BindingDevice::Keyboard;
    std::string line;
    const auto add = [&line](const std::string& keys, const char* what)
    {
        // An action without a binding on this device is left out whole, word and separator
        // included.
        if (!keys.empty())
        {
            line += (line.empty() ? "" : "     ") + keys + " " + what;
        }
    };
    const std::string left = First(input, "Left", device);
    const std::string right = First(input, "Right", device);
    // The slash appears only with both sides bound: "A" and "D" give "A / D MOVE", "A" alone gives
    // "A MOVE", and neither gives an empty string that `add` skips.
    add(left.empty() || right.empty() ? left + right : left + " / " + right, "MOVE");
    add(First(input, "Jump", device), "JUMP");
    add(First(input, "Kick", device), "KICK");
    if (overHead)
    {
        add(First(input, "OverHead", device), "OVERHEAD");
    }
    add(First(input, "Back", device), "PAUSE");
    return line;
}

void KeyHints::Update()
{
    const engine::Input* input = world().Service<engine::Input>();
    if (!text || !input)
    {
        // Warns once, as this branch would otherwise log every frame.
        if (!m_warned)
        {
            m_warned = true;
            engine::Logger::Default().Write(
                engine::LogSeverity::Warning,
                "KeyHints: set `text` and register the Input service; no key hints");
        }
        return;
    }
    const bool overHead = level && level->obj_BK_But1 && level->obj_BK_But1->ActiveSelf();
    // Whatever Line reads must be represented here, or a change to it would not refresh the text.
    const Shown now{input->BindingsRevision(), input->PlayingWithKeys(),
                    input->LastInputKind() == engine::InputKind::Controller, overHead};
    // m_shown starts empty and an empty optional equals no value, so the first pass always builds
    // the line.
    if (m_shown == now)
    {
        return;
    }
    m_shown = now;
    const std::string line = Line(*input, overHead);
    if (line != text->GetText())
    {
        text->SetText(line);
    }
}

} // namespace game
