/*
 * Translates key and controller button values to the names used in mapping data, and back. Key
 * codes have gaps, so keys are listed as pairs and both key lookups scan that list from the start;
 * button values run from 0 without gaps, so a button's value is its index in the name table. The
 * tables hold string literals, so the returned views stay valid for the whole run. A failed lookup
 * gives an empty view or nullopt.
 */
#include "engine/input/Keys.h"

#include <array>
#include <utility>

namespace engine
{

namespace
{

struct NamedKey
{
    Key key;
    std::string_view name;
};

// Both directions read this one list, so a single new entry serves KeyName and KeyFromName alike.
// Keys and names must each be unique: the first match wins, and a duplicate further down would not
// be reached.
constexpr std::array k_namedKeys{
    NamedKey{Key::A, "A"},
    NamedKey{Key::B, "B"},
    NamedKey{Key::C, "C"},
    NamedKey{Key::D, "D"},
    NamedKey{Key::E, "E"},
    NamedKey{Key::F, "F"},
    NamedKey{Key::G, "G"},
    NamedKey{Key::H, "H"},
    NamedKey{Key::I, "I"},
    NamedKey{Key::J, "J"},
    NamedKey{Key::K, "K"},
    NamedKey{Key::L, "L"},
    NamedKey{Key::M, "M"},
    NamedKey{Key::N, "N"},
    NamedKey{Key::O, "O"},
    NamedKey{Key::P, "P"},
    NamedKey{Key::Q, "Q"},
    NamedKey{Key::R, "R"},
    NamedKey{Key::S, "S"},
    NamedKey{Key::T, "T"},
    NamedKey{Key::U, "U"},
    NamedKey{Key::V, "V"},
    NamedKey{Key::W, "W"},
    NamedKey{Key::X, "X"},
    NamedKey{Key::Y, "Y"},
    NamedKey{Key::Z, "Z"},
    NamedKey{Key::Num1, "Num1"},
    NamedKey{Key::Num2, "Num2"},
    NamedKey{Key::Num3, "Num3"},
    NamedKey{Key::Num4, "Num4"},
    NamedKey{Key::Num5, "Num5"},
    NamedKey{Key::Num6, "Num6"},
    NamedKey{Key::Num7, "Num7"},
    NamedKey{Key::Num8, "Num8"},
    NamedKey{Key::Num9, "Num9"},
    NamedKey{Key::Num0, "Num0"},
    NamedKey{Key::Return, "Return"},
    NamedKey{Key::KeypadEnter, "KeypadEnter"},
    NamedKey{Key::Escape, "Escape"},
    NamedKey{Key::Backspace, "Backspace"},
    NamedKey{Key::Tab, "Tab"},
    NamedKey{Key::Space, "Space"},
    NamedKey{Key::Minus, "Minus"},
    NamedKey{Key::Equals, "Equals"},
    NamedKey{Key::F1, "F1"},
    NamedKey{Key::F2, "F2"},
    NamedKey{Key::F3, "F3"},
    NamedKey{Key::F4, "F4"},
    NamedKey{Key::F5, "F5"},
    NamedKey{Key::F6, "F6"},
    NamedKey{Key::F7, "F7"},
    NamedKey{Key::F8, "F8"},
    NamedKey{Key::F9, "F9"},
    NamedKey{Key::F10, "F10"},
    NamedKey{Key::F11, "F11"},
    NamedKey{Key::F12, "F12"},
    NamedKey{Key::Right, "Right"},
    NamedKey{Key::Left, "Left"},
    NamedKey{Key::Down, "Down"},
    NamedKey{Key::Up, "Up"},
    NamedKey{Key::LeftCtrl, "LeftCtrl"},
    NamedKey{Key::LeftShift, "LeftShift"},
    NamedKey{Key::LeftAlt, "LeftAlt"},
    NamedKey{Key::RightCtrl, "RightCtrl"},
    NamedKey{Key::RightShift, "RightShift"},
    NamedKey{Key::RightAlt, "RightAlt"},
};

// The order must equal that of the ControllerButton enumerators: DPadLeft is 13, so "PadDPadLeft"
// has to sit at index 13. Too many names fail to compile, but too few leave empty views at the
// end.
constexpr std::array<std::string_view, k_controllerButtonCount> k_buttonNames{
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadGuide",
    "PadStart",
    "PadLeftStick",
    "PadRightStick",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadDPadUp",
    "PadDPadDown",
    "PadDPadLeft",
    "PadDPadRight",
    "PadStickLeft",
    "PadStickRight",
    "PadStickUp",
    "PadStickDown",
};

} // namespace

std::string_view KeyName(Key key)
{
    for (const NamedKey& k : k_namedKeys)
    {
        if (k.key == key)
        {
            return k.name;
        }
    }
    return {};
}

std::optional<Key> KeyFromName(std::string_view name)
{
    for (const NamedKey& k : k_namedKeys)
    {
        if (k.name == name)
        {
            return k.key;
        }
    }
    return std::nullopt;
}

std::string_view ControllerButtonName(ControllerButton button)
{
    const auto index = static_cast<std::size_t>(button);
    // operator[] does not check its index, so a value cast from outside the enum, such as 19, has
    // to be caught here.
    return index < k_buttonNames.size() ? k_buttonNames[index] : std::string_view{};
}

std::optional<ControllerButton> ControllerButtonFromName(std::string_view name)
{
    for (std::size_t i = 0; i < k_buttonNames.size(); ++i)
    {
        if (k_buttonNames[i] == name)
        {
            // The index is the enumerator's value: "PadStart" is found at 6, which is
            // ControllerButton::Start.
            return static_cast<ControllerButton>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
