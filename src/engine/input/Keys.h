#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine
{

/// A physical key, by its position on a US layout. The values are the USB HID usage codes (which
/// SDL's scancodes also are), so keys without a name here still fit, up to k_keyCount - 1.
enum class Key : std::uint16_t
{
    Unknown = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    KeypadEnter = 88,
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
};

/// Number of key codes tracked; codes at or above it are ignored.
constexpr int k_keyCount = 512;

/// A game-controller button, with the left stick's four directions as extra buttons (pushed past
/// half way). Values up to DPadRight follow SDL's controller button order.
enum class ControllerButton : std::uint8_t
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
};

constexpr int k_controllerButtonCount = static_cast<int>(ControllerButton::StickDown) + 1;

/// The name a key has in mapping data ("A", "Num1", "Space", "Left", "F1"); empty for keys
/// without a name.
std::string_view KeyName(Key key);
/// The key of a name as KeyName gives it (case-sensitive); none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
/// The name a controller button has in mapping data: "Pad" and the button ("PadA", "PadDPadLeft",
/// "PadStickLeft").
std::string_view ControllerButtonName(ControllerButton button);
std::optional<ControllerButton> ControllerButtonFromName(std::string_view name);

} // namespace engine
