/*
 * Edits, saves and loads the key and controller-button lists behind named actions, and hands them
 * to Input. Names and binding lists sit in two parallel vectors, so a lookup finds a name's index
 * in one and uses it in the other. Defaults fills both, and the editing calls then change only the
 * inner lists. Edits reach an Input only through ApplyTo. Load passes the file's text to Parse,
 * and Save writes what Format builds.
 */
#include "engine/input/InputBindings.h"

#include "engine/core/TextConfig.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine
{

BindingDevice DeviceOf(InputBinding binding)
{
    return binding.kind == InputBinding::Kind::Key ? BindingDevice::Keyboard : BindingDevice::Controller;
}

namespace
{
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but spaces and tabs has no start, and substr would throw for npos; the empty
    // result lets Parse report the entry.
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

std::string BindingName(InputBinding binding)
{
    if (binding.kind == InputBinding::Kind::Key)
    {
        const std::string_view name = KeyName(static_cast<Key>(binding.code));
        return name.empty() ? "Key" + std::to_string(binding.code) : std::string(name);
    }
    return std::string(ControllerButtonName(static_cast<ControllerButton>(binding.code)));
}

std::string BindingLabel(InputBinding binding)
{
    std::string name = BindingName(binding);
    // Only controller names lose the prefix. "PadDPadLeft" becomes "DPadLeft", and the loop gives
    // "DPAD LEFT": the P follows a capital, so only the L starts a word.
    if (binding.kind == InputBinding::Kind::Controller && name.starts_with("Pad"))
    {
        name.erase(0, 3);
    }
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        // The cast is needed because isupper and toupper are undefined for negative char values.
        const auto c = static_cast<unsigned char>(name[i]);
        // A word starts at a capital after a small letter: LeftShift, DPadLeft.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
        {
            shown += ' ';
        }
        shown += static_cast<char>(std::toupper(c));
    }
    return shown;
}

InputBindings InputBindings::Defaults()
{
    using CB = ControllerButton;
    auto k = [](Key key)
    {
        return InputBinding::Of(key);
    };
    auto c = [](CB button)
    {
        return InputBinding::Of(button);
    };
    InputBindings bindings;
    // Conflicts, Rebind and Format follow this order. Each row below belongs to the name at the
    // same index, so names and rows must be added together.
    bindings.m_actions = {"Left", "Right", "Jump", "Kick", "OverHead", "Start", "Back"};
    bindings.m_bindings = {
        {k(Key::A), k(Key::Left), c(CB::DPadLeft), c(CB::StickLeft)},
        {k(Key::D), k(Key::Right), c(CB::DPadRight), c(CB::StickRight)},
        {k(Key::W), k(Key::Up), c(CB::A)},
        {k(Key::K), k(Key::S), c(CB::X)},
        {k(Key::L), c(CB::Y)},
        {k(Key::Space), k(Key::Return), k(Key::KeypadEnter), c(CB::Start)},
        {k(Key::Escape), c(CB::B), c(CB::Back)},
    };
    return bindings;
}

// Null for an unknown action. The pointer leads into m_bindings, so edits through it take effect
// at once; it must not be kept across a change of the outer vector.
std::vector<InputBinding>* InputBindings::Find(std::string_view action)
{
    const auto it = std::find(m_actions.begin(), m_actions.end(), action);
    return it == m_actions.end() ? nullptr : &m_bindings[static_cast<std::size_t>(it - m_actions.begin())];
}

const std::vector<InputBinding>& InputBindings::Of(std::string_view action) const
{
    static const std::vector<InputBinding> k_none;
    const auto it = std::find(m_actions.begin(), m_actions.end(), action);
    return it == m_actions.end() ? k_none : m_bindings[static_cast<std::size_t>(it - m_actions.begin())];
}

std::vector<InputBinding> InputBindings::Of(std::string_view action, BindingDevice device) const
{
    std::vector<InputBinding> list;
    for (const InputBinding& binding : Of(action))
    {
        if (DeviceOf(binding) == device)
        {
            list.push_back(binding);
        }
    }
    return list;
}

std::vector<std::string> InputBindings::Rebind(std::string_view action, std::size_t slot,
                                               InputBinding binding)
{
    std::vector<InputBinding>* list = Find(action);
    if (!list)
    {
        throw std::invalid_argument("Rebind: no action \"" + std::string(action) + "\"");
    }
    const BindingDevice device = DeviceOf(binding);
    // The device's places in the action's list, with the binding gone from them.
    std::vector<InputBinding> same;
    // Splitting by device makes slot count within one device: for Jump (W, Up, PadA), slot 0 with
    // a controller button means PadA.
    std::vector<InputBinding> other;
    for (const InputBinding& b : *list)
    {
        (DeviceOf(b) == device ? same : other).push_back(b);
    }
    if (slot < same.size())
    {
        same[slot] = binding;
    }
    else
    {
        same.push_back(binding);
    }
    // Keeps the first copy of each binding. With A, Left and slot 1 set to A, same holds A, A and
    // the result is A alone: the list shrinks and Left is gone.
    std::vector<InputBinding> unique;
    for (const InputBinding& b : same)
    {
        if (std::find(unique.begin(), unique.end(), b) == unique.end())
        {
            unique.push_back(b);
        }
    }
    *list = device == BindingDevice::Keyboard ? unique : other;
    list->insert(list->end(), device == BindingDevice::Keyboard ? other.begin() : unique.begin(),
                 device == BindingDevice::Keyboard ? other.end() : unique.end());

    std::vector<std::string> others;
    for (std::size_t i = 0; i < m_actions.size(); ++i)
    {
        if (m_actions[i] != action &&
            std::find(m_bindings[i].begin(), m_bindings[i].end(), binding) != m_bindings[i].end())
        {
            others.push_back(m_actions[i]);
        }
    }
    return others;
}

std::vector<BindingSwap> InputBindings::Assign(std::string_view action, std::size_t slot,
                                               InputBinding binding)
{
    // Must be read before Rebind overwrites the slot, or the displaced binding could no longer be
    // found. A slot past the end displaces nothing, so old stays empty and the other actions just
    // lose the binding.
    const std::vector<InputBinding> before = Of(action, DeviceOf(binding));
    const std::optional<InputBinding> old =
        slot < before.size() ? std::optional<InputBinding>(before[slot]) : std::nullopt;
    std::vector<BindingSwap> swaps;
    // Assigning key S to Jump's slot 0 on the defaults: old is W, Jump becomes S, Up, PadA, and
    // Rebind reports Kick. Kick's S turns into W, giving K, W, PadX, and the swap returned is Kick
    // with W.
    for (const std::string& other : Rebind(action, slot, binding))
    {
        std::vector<InputBinding>& list = *Find(other);
        // Rebind reported this action because its list holds the binding, so the search cannot end
        // at list.end().
        const auto at = std::find(list.begin(), list.end(), binding);
        BindingSwap swap{other, std::nullopt};
        // The entry is erased instead when the slot was empty, when it already held this binding,
        // or when the other action would end up listing old twice.
        if (old && *old != binding && std::find(list.begin(), list.end(), *old) == list.end())
        {
            *at = *old;
            swap.given = old;
        }
        else
        {
            list.erase(at);
        }
        swaps.push_back(std::move(swap));
    }
    return swaps;
}

bool InputBindings::Unbind(std::string_view action, BindingDevice device, std::size_t slot)
{
    std::vector<InputBinding>* list = Find(action);
    if (!list)
    {
        return false;
    }
    std::size_t seen = 0;
    for (auto it = list->begin(); it != list->end(); ++it)
    {
        // The order of the tests matters: seen grows only for the wanted device. In W, Up, PadA,
        // controller slot 0 passes over both keys and removes PadA.
        if (DeviceOf(*it) == device && seen++ == slot)
        {
            list->erase(it);
            return true;
        }
    }
    return false;
}

std::vector<BindingConflict> InputBindings::Conflicts() const
{
    std::vector<BindingConflict> conflicts;
    for (std::size_t i = 0; i < m_actions.size(); ++i)
    {
        for (const InputBinding& binding : m_bindings[i])
        {
            // A binding shared with an earlier action was recorded with all its users when that
            // action was visited, so the inner scan can start at i + 1.
            const bool known = std::any_of(conflicts.begin(), conflicts.end(),
                                           [&](const BindingConflict& c) { return c.binding == binding; });
            if (known)
            {
                continue;
            }
            BindingConflict conflict{binding, {m_actions[i]}};
            for (std::size_t j = i + 1; j < m_actions.size(); ++j)
            {
                if (std::find(m_bindings[j].begin(), m_bindings[j].end(), binding) != m_bindings[j].end())
                {
                    conflict.actions.push_back(m_actions[j]);
                }
            }
            if (conflict.actions.size() > 1)
            {
                conflicts.push_back(std::move(conflict));
            }
        }
    }
    return conflicts;
}

// The other actions stay as they are, so a default key that one of them has taken meanwhile ends
// up shared.
void InputBindings::ResetAction(std::string_view action)
{
    const InputBindings defaults = Defaults();
    if (std::vector<InputBinding>* list = Find(action))
    {
        *list = defaults.Of(action);
    }
}

void InputBindings::ResetToDefaults()
{
    *this = Defaults();
}

void InputBindings::ApplyTo(Input& input) const
{
    for (std::size_t i = 0; i < m_actions.size(); ++i)
    {
        input.SetBindings(m_actions[i], m_bindings[i]);
    }
}

std::string InputBindings::Format() const
{
    TextConfig config;
    for (std::size_t i = 0; i < m_actions.size(); ++i)
    {
        std::string list;
        for (const InputBinding& binding : m_bindings[i])
        {
            list += (list.empty() ? "" : ", ") + BindingName(binding);
        }
        config.Set(m_actions[i], list);
    }
    return config.Format(
        "Noggin League controls, read at start. One action per line: Action = Key, Key, PadButton.\n"
        "Keys by name: A to Z, Num0 to Num9, Space, Return, Escape, Tab, Left, Right, Up, Down,\n"
        "LeftShift, LeftCtrl, F1 to F12 ...; controller buttons: PadA, PadB, PadX, PadY, PadStart,\n"
        "PadBack, PadDPadLeft, PadStickLeft ... An action left out keeps its default keys.\n"
        "A line that does not read brings back all the defaults (the game says which line).");
}

// problem is written only on failure, so a caller should pass it in empty. A key listed under two
// actions is accepted; Conflicts finds such cases.
InputBindings InputBindings::Parse(std::string_view text, std::string_view source, std::string& problem)
{
    InputBindings bindings = Defaults();
    const TextConfig config = TextConfig::Parse(text);
    // Returns fresh defaults rather than bindings, which may already hold entries from earlier
    // lines.
    auto broken = [&](const std::string& why)
    {
        problem = std::string(source) + ": " + why + "; the default controls are used";
        return Defaults();
    };
    if (!config.problems.empty())
    {
        return broken(config.problems.front());
    }
    for (const TextConfig::Entry& entry : config.entries)
    {
        const std::string where = "line " + std::to_string(entry.line) + ": ";
        std::vector<InputBinding>* list = bindings.Find(entry.name);
        if (!list)
        {
            std::string known;
            for (const std::string& action : bindings.m_actions)
            {
                known += (known.empty() ? "" : ", ") + action;
            }
            return broken(where + "unknown action \"" + entry.name + "\" (the actions are " + known + ")");
        }
        std::vector<InputBinding> parsed;
        // An empty value skips the loop and leaves parsed empty, which unbinds the action instead
        // of keeping its defaults.
        std::string_view rest = entry.value;
        while (!rest.empty())
        {
            const auto comma = rest.find(',');
            const std::string_view name = Trim(rest.substr(0, comma));
            // After the last name rest must be cleared explicitly: npos + 1 wraps to 0, so substr
            // would return the same text again and the loop would not end.
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            if (name.empty())
            {
                return broken(where + entry.name + ": an empty name between commas");
            }
            InputBinding binding;
            if (auto key = KeyFromName(name))
            {
                binding = InputBinding::Of(*key);
            }
            else if (auto button = ControllerButtonFromName(name))
            {
                binding = InputBinding::Of(*button);
            }
            else
            {
                return broken(where + entry.name + ": unknown key or button \"" + std::string(name) + "\"");
            }
            if (std::find(parsed.begin(), parsed.end(), binding) == parsed.end())
            {
                parsed.push_back(binding);
            }
        }
        *list = std::move(parsed);
    }
    return bindings;
}

InputBindings InputBindings::Load(const std::filesystem::path& file, std::string& problem)
{
    // With the error_code overload exists does not throw; a path that cannot be checked counts as
    // missing and gives the defaults without a problem.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        return Defaults();
    }
    const std::optional<std::string> text = TextConfig::ReadText(file);
    if (!text)
    {
        problem = file.string() + ": cannot be read; the default controls are used";
        return Defaults();
    }
    return Parse(*text, file.string(), problem);
}

bool InputBindings::Save(const std::filesystem::path& file, std::string* error) const
{
    return TextConfig::WriteText(file, Format(), error);
}

} // namespace engine
