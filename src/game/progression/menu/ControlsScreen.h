#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/input/InputBindings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Input;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

/// The settings' controls page: every action with its keys and its controller buttons. Choosing a
/// cell waits for the next key (or controller button) through a modal press layer of the Input, so
/// that nothing else sees that press; it becomes the action's first key of that device. A press
/// another action had is swapped: that action gets the key given up (InputBindings::Assign), its
/// cell is marked and the line under the table says so. Escape (and, for a key, the pad's B or
/// Back) gives up the wait; F1 and F11 stay the game's. Every change is put into effect and kept at
/// once.
class ControlsScreen final : public engine::Behaviour
{
public:
    /// Gold: the cell of the action a swap changed.
    static constexpr engine::Color k_marked = engine::Color::Hex(0xffc83a);
    static constexpr engine::Color k_plain = engine::Color::Hex(0xfdfcf7);

    struct Row
    {
        std::string action;
        engine::ui::Text* keys = nullptr;
        engine::ui::Text* buttons = nullptr;
    };
    struct Setup
    {
        engine::InputBindings* bindings = nullptr;
        engine::Input* input = nullptr;
        /// Puts the bindings into effect (the match's input).
        std::function<void()> apply;
        /// Keeps them (bindings.txt when windowed).
        std::function<void()> save;
        engine::GameObject* page = nullptr;
        /// One per action of `bindings`, in its order.
        std::vector<Row> rows;
        /// The line under the table: what to press, what a swap did.
        engine::ui::Text* status = nullptr;
    };
    /// Throws std::invalid_argument naming a missing link or a row that is no action.
    explicit ControlsScreen(Setup setup);

    void Update() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool IsOpen() const;

    /// Waits for the next press for `action` on `device` (another wait is given up).
    void Capture(std::size_t row, engine::BindingDevice device);
    void CancelCapture();
    bool Capturing() const { return m_target.has_value(); }
    void ResetToDefaults();

    /// How a cell writes a binding ("LEFT SHIFT", "DPAD LEFT" for PadDPadLeft).
    static std::string DisplayName(engine::InputBinding binding);

    /// The words, in the menu's language. "{action}", "{key}", "{other}" and "{given}" are filled.
    std::vector<std::string> str_Actions; ///< per row; empty: the action's own name
    std::string str_Hint = "CHOOSE A CELL, THEN PRESS THE NEW KEY OR BUTTON";
    std::string str_PressKey = "PRESS A KEY FOR {action} (ESCAPE: CANCEL)";
    std::string str_PressButton = "PRESS A CONTROLLER BUTTON FOR {action} (ESCAPE: CANCEL)";
    std::string str_Swapped = "{key} WAS ON {other}: {other} NOW HAS {given}";
    std::string str_Taken = "{key} WAS ON {other}: TAKEN FROM IT";
    std::string str_Reserved = "{key} STAYS THE GAME'S OWN";
    std::string str_Reset = "DEFAULT CONTROLS BACK";
    std::string str_None = "-";

private:
    struct Target
    {
        std::size_t row = 0;
        engine::BindingDevice device = engine::BindingDevice::Keyboard;
    };

    void Take(engine::InputBinding press);
    void EndCapture();
    void Show();
    std::string ActionName(std::size_t row) const;
    std::string ActionName(const std::string& action) const;

    Setup m_setup;
    std::optional<Target> m_target;
    std::optional<engine::InputBinding> m_pressed;
    int m_layer = 0;
    /// Cells a swap changed: (row, device).
    std::vector<std::pair<std::size_t, engine::BindingDevice>> m_marked;
};

} // namespace game
