#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Which list of an action a binding belongs to: what a controls page shows in two columns.
enum class BindingDevice
{
    Keyboard,
    Controller,
};

/// A key or controller button that more than one action uses.
struct BindingConflict
{
    InputBinding binding;
    std::vector<std::string> actions; ///< in the order of Actions()
    bool operator==(const BindingConflict&) const = default;
};

/// What InputBindings::Assign did to another action that had the binding.
struct BindingSwap
{
    std::string action;                ///< the other action
    std::optional<InputBinding> given; ///< what it got in the binding's place; none: it lost it
    bool operator==(const BindingSwap&) const = default;
};

/// The player's key and controller bindings of the virtual buttons, as a settings screen edits them
/// and as the text file "bindings.txt" (Paths::config) keeps them: one action per line,
/// "Jump = W, Up, PadA", key names as KeyName gives them and controller buttons as
/// ControllerButtonName. The actions are fixed (Defaults()); an action the file leaves out keeps its
/// defaults. Apply them to the Input with ApplyTo.
class InputBindings
{
public:
    static constexpr const char* k_fileName = "bindings.txt";

    /// Left, Right, Jump, Kick, OverHead, Start and Back with the game's default keys and buttons.
    static InputBindings Defaults();

    const std::vector<std::string>& Actions() const { return m_actions; }
    /// Every binding of `action` (keys first as stored, then buttons); empty for an unknown action.
    const std::vector<InputBinding>& Of(std::string_view action) const;
    /// The bindings of `action` on one device, in their order.
    std::vector<InputBinding> Of(std::string_view action, BindingDevice device) const;

    /// Puts `binding` into place `slot` of `action`'s list for the binding's device (a slot at or past
    /// the end appends), dropping it from any other place of the same action. Returns the other
    /// actions that also use `binding`, so that a screen can show the conflict; they keep it.
    /// Throws std::invalid_argument for an unknown action.
    std::vector<std::string> Rebind(std::string_view action, std::size_t slot, InputBinding binding);
    /// Puts `binding` into place `slot` as Rebind does and settles a conflict by swapping: each
    /// other action that had `binding` gets, in its place, the binding that `action` gave up there
    /// (unless it has that one already), else loses it; so the press does one thing. Returns what
    /// each other action got, in the order of Actions(). Throws std::invalid_argument for an
    /// unknown action.
    std::vector<BindingSwap> Assign(std::string_view action, std::size_t slot, InputBinding binding);
    /// Removes place `slot` of `action`'s list for `device`; false when there is none.
    bool Unbind(std::string_view action, BindingDevice device, std::size_t slot);
    /// Every key or button that two or more actions use, in the order of Actions().
    std::vector<BindingConflict> Conflicts() const;
    void ResetAction(std::string_view action);
    void ResetToDefaults();

    /// Sets each action's bindings on `input`.
    void ApplyTo(Input& input) const;

    /// The file's text, with a comment on top that tells how to edit it.
    std::string Format() const;
    /// Reads a file's text. A line that does not read (an unknown action or key name, no '=') makes
    /// the whole text count as broken: the defaults come back and `problem` says, naming `source`,
    /// the line and what is wrong, so that a half-read file never leaves the player stuck.
    static InputBindings Parse(std::string_view text, std::string_view source, std::string& problem);
    /// Reads `file`: the defaults when it is missing (no problem) or broken (with the problem).
    static InputBindings Load(const std::filesystem::path& file, std::string& problem);
    /// Writes Format() in place of `file`; false and `error` on failure.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    bool operator==(const InputBindings&) const = default;

private:
    std::vector<InputBinding>* Find(std::string_view action);

    std::vector<std::string> m_actions;
    std::vector<std::vector<InputBinding>> m_bindings; ///< parallel to m_actions
};

/// The name of a binding as the file writes it ("W", "PadA").
std::string BindingName(InputBinding binding);
/// How a screen writes a binding: capitals, words apart, a controller button without "Pad"
/// ("LEFT SHIFT", "DPAD LEFT" for PadDPadLeft).
std::string BindingLabel(InputBinding binding);
/// The device a binding belongs to.
BindingDevice DeviceOf(InputBinding binding);

} // namespace engine
